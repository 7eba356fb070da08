#pragma once
// Base of everything the engine owns: identity, name and the destroyed state
// that engine references test against.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

enum class HideFlags : int32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

class Object : public std::enable_shared_from_this<Object> {
public:
    /// Where an object is in its life: alive, running its destruction callbacks, or dead.
    enum class LifeState : uint8_t { Alive, Destroying, Dead };

    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique in the whole process and never reused.
    int32_t GetInstanceID() const noexcept { return instanceId_; }
    int32_t GetHashCode() const noexcept { return instanceId_; }

    const std::string& name() const;
    void set_name(std::string value);
    HideFlags hideFlags() const noexcept { return hideFlags_; }
    void set_hideFlags(HideFlags value) noexcept { hideFlags_ = value; }

    /// "name (Type)", with the runtime's type name of the object.
    virtual std::string ToString() const;
    /// The simple type name used in the text form; engine types override it.
    virtual std::string TypeName() const;

    /// False once destroyed; still true inside the object's own OnDisable and OnDestroy.
    bool IsAlive() const noexcept { return state_ != LifeState::Dead; }
    LifeState State() const noexcept { return state_; }

    /// Throws MissingReferenceError when the object is dead.
    void ThrowIfDead() const;

protected:
    Object();
    explicit Object(std::string name);
    void set_state(LifeState state) noexcept { state_ = state; }
    friend class ObjectLife;

private:
    int32_t instanceId_;
    LifeState state_ = LifeState::Alive;
    HideFlags hideFlags_ = HideFlags::None;
    std::string name_;
};

/// Marks objects as being destroyed or dead; only the engine's destruction path uses it.
class ObjectLife {
public:
    static void SetState(Object& object, Object::LifeState state) noexcept { object.set_state(state); }
};

} // namespace engine
