#pragma once
// The engine callbacks of MonoBehaviour, one bit each, so the runtime can record
// per class which ones it overrides and call only those. The set is 64 bits wide.

#include <cstdint>

// X(name): every parameterless callback the runtime may call on a script.
#define ENGINE_SCRIPT_CALLBACKS(X) \
    X(Awake)                       \
    X(Start)                       \
    X(Update)                      \
    X(FixedUpdate)                 \
    X(LateUpdate)                  \
    X(OnEnable)                    \
    X(OnDisable)                   \
    X(OnDestroy)                   \
    X(OnApplicationQuit)           \
    X(OnGUI)                       \
    X(OnPreCull)                   \
    X(OnPreRender)                 \
    X(OnPostRender)                \
    X(OnRenderObject)              \
    X(OnBecameVisible)             \
    X(OnBecameInvisible)

// X(name, parameter): the physics callbacks, called by the physics layer with their argument.
#define ENGINE_PHYSICS_CALLBACKS(X)                 \
    X(OnCollisionEnter, const ::engine::Collision&) \
    X(OnCollisionStay, const ::engine::Collision&)  \
    X(OnCollisionExit, const ::engine::Collision&)  \
    X(OnTriggerEnter, const ::engine::Ref<::engine::Collider>&) \
    X(OnTriggerStay, const ::engine::Ref<::engine::Collider>&)  \
    X(OnTriggerExit, const ::engine::Ref<::engine::Collider>&)  \
    X(OnJointBreak, float)

namespace engine {

class Collision;
class Collider;
template <class T>
class Ref;

namespace detail {
enum class ScriptCallbackIndex : uint32_t {
#define ENGINE_CALLBACK_INDEX(name) name,
    ENGINE_SCRIPT_CALLBACKS(ENGINE_CALLBACK_INDEX)
#undef ENGINE_CALLBACK_INDEX
#define ENGINE_PHYSICS_CALLBACK_INDEX(name, parameter) name,
    ENGINE_PHYSICS_CALLBACKS(ENGINE_PHYSICS_CALLBACK_INDEX)
#undef ENGINE_PHYSICS_CALLBACK_INDEX
    OnAudioFilterRead,
    Count
};
} // namespace detail

/// The bits a callback set can hold.
inline constexpr uint32_t kScriptCallbackCapacity = 64;
static_assert(static_cast<uint32_t>(detail::ScriptCallbackIndex::Count) <= kScriptCallbackCapacity,
              "engine callbacks outgrew their set");

/// A set of engine callbacks, as bits.
enum class ScriptCallback : uint64_t {
    None = 0,
#define ENGINE_CALLBACK_BIT(name) name = uint64_t{1} << static_cast<uint32_t>(detail::ScriptCallbackIndex::name),
    ENGINE_SCRIPT_CALLBACKS(ENGINE_CALLBACK_BIT)
#undef ENGINE_CALLBACK_BIT
#define ENGINE_PHYSICS_CALLBACK_BIT(name, parameter) \
    name = uint64_t{1} << static_cast<uint32_t>(detail::ScriptCallbackIndex::name),
    ENGINE_PHYSICS_CALLBACKS(ENGINE_PHYSICS_CALLBACK_BIT)
#undef ENGINE_PHYSICS_CALLBACK_BIT
    /// Called by the audio thread with a block of interleaved samples.
    OnAudioFilterRead = uint64_t{1} << static_cast<uint32_t>(detail::ScriptCallbackIndex::OnAudioFilterRead),
};

constexpr ScriptCallback operator|(ScriptCallback a, ScriptCallback b) {
    return static_cast<ScriptCallback>(static_cast<uint64_t>(a) | static_cast<uint64_t>(b));
}
constexpr ScriptCallback operator&(ScriptCallback a, ScriptCallback b) {
    return static_cast<ScriptCallback>(static_cast<uint64_t>(a) & static_cast<uint64_t>(b));
}
constexpr ScriptCallback operator~(ScriptCallback a) { return static_cast<ScriptCallback>(~static_cast<uint64_t>(a)); }
/// True when every bit of flag is in value.
constexpr bool HasFlag(ScriptCallback value, ScriptCallback flag) { return (value & flag) == flag; }

} // namespace engine
