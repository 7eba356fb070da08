#pragma once

namespace engine {

/// Base of engine-owned records that are not Objects (animation states): they
/// compare equal to null once the engine has dropped them.
class TrackedReference {
public:
    virtual ~TrackedReference() = default;
    /// False once the engine has dropped the record (the tracked reference's == null).
    bool IsAlive() const noexcept { return alive_; }
    /// Called by the owner when it drops the record.
    void Invalidate() noexcept { alive_ = false; }

private:
    bool alive_ = true;
};

} // namespace engine
