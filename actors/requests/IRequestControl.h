#pragma once

namespace skarvel {

/// The state changes of a request; only handlers and the command runner make them.
class IRequestControl {
public:
    virtual ~IRequestControl() = default;
    virtual void Start() = 0;
    virtual void MarkInterrupted() = 0;
    virtual void Finish(bool succeeded) = 0;
};

} // namespace skarvel
