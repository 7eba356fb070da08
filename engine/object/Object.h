#pragma once
// Base of everything the engine owns: identity, name and the destroyed state
// that engine references test against.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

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

template <class T>
class Ref;
class Transform;

class Object : public std::enable_shared_from_this<Object> {
public:
    /// Where an object is in its life: alive, running its destruction callbacks, or dead.
    enum class LifeState : uint8_t { Alive, Destroying, Dead };

    /// Whether the runtime keeps every object of this kind that loses its last owner during a frame
    /// (by destruction) until the frame's end, so a member call in progress needs no hold of its own.
    static constexpr bool kKeptUntilFrameEnd = false;

    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique in the whole process and never reused.
    int32_t GetInstanceID() const noexcept { return instanceId_; }
    int32_t GetHashCode() const noexcept { return instanceId_; }

    /// The object's name; a component answers with its game object's name.
    virtual const std::string& name() const;
    /// Renames the object (a component renames its game object).
    virtual void set_name(std::string value);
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

    /// Destroys the object after the current update loop (or t seconds of game time later).
    static void Destroy(const Ref<Object>& object, float t = 0.0f);
    /// Destroys the object now; prefer Destroy inside the frame loop.
    static void DestroyImmediate(const Ref<Object>& object);
    /// Moves the root game object (of a component: its game object) into the persistent scene.
    static void DontDestroyOnLoad(const Ref<Object>& target);

    /// A deep copy of a game object tree, or of the object of a component (returning the copy's component).
    template <class T>
    static Ref<T> Instantiate(const Ref<T>& original);
    /// The copy as a child of parent: local pose kept, or world pose kept when worldPositionStays.
    template <class T>
    static Ref<T> Instantiate(const Ref<T>& original, const Ref<Transform>& parent, bool worldPositionStays = false);
    /// The copy placed at a world position and rotation.
    template <class T>
    static Ref<T> Instantiate(const Ref<T>& original, const Vector3& position, const Quaternion& rotation);
    /// The copy placed at a world position and rotation under parent.
    template <class T>
    static Ref<T> Instantiate(const Ref<T>& original, const Vector3& position, const Quaternion& rotation,
                              const Ref<Transform>& parent);

    /// The first live object of type T (components on active objects, or active game objects).
    template <class T>
    static Ref<T> FindObjectOfType();
    /// Every live object of type T, in scene order.
    template <class T>
    static std::vector<Ref<T>> FindObjectsOfType();

protected:
    Object();
    explicit Object(std::string name);
    void set_state(LifeState state) noexcept { state_ = state; }
    friend class ObjectLife;
    friend class Lifecycle;

    /// How Instantiate places the copy.
    struct Placement {
        const Transform* parent = nullptr;
        bool hasParent = false;
        bool worldPositionStays = false;
        bool hasPose = false;
        Vector3 position;
        Quaternion rotation;
    };
    static Ref<Object> InstantiateObject(const Ref<Object>& original, const Placement& placement);
    /// Components of active objects and active game objects of every loaded scene, in scene order.
    static std::vector<Ref<Object>> SceneObjects();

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
