#pragma once
// Base of game scripts. Engine callbacks are virtual with empty bodies; the
// runtime records per class which ones it overrides and calls only those, so an
// empty callback costs nothing. Overrides must be public (the runtime inspects them).

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ScriptCallback.h"

namespace engine {

/// The per-frame callback lists a script can be on.
enum class FrameList : uint8_t { FixedUpdate, Update, LateUpdate, OnGUI, Count };

class MonoBehaviour : public Behaviour {
public:
#define ENGINE_CALLBACK_DECLARE(name) virtual void name() {}
    ENGINE_SCRIPT_CALLBACKS(ENGINE_CALLBACK_DECLARE)
#undef ENGINE_CALLBACK_DECLARE
    // Physics callbacks; disabled scripts receive them too.
#define ENGINE_PHYSICS_CALLBACK_DECLARE(name, parameter) virtual void name(parameter) {}
    ENGINE_PHYSICS_CALLBACKS(ENGINE_PHYSICS_CALLBACK_DECLARE)
#undef ENGINE_PHYSICS_CALLBACK_DECLARE
    /// On the audio thread: a block of interleaved samples of this object's source (or, on the listener's
    /// object, of the final mix) to read or change in place. It must not lock, allocate or log.
    virtual void OnAudioFilterRead(std::span<float> data, int32_t channels) {
        (void)data;
        (void)channels;
    }

    /// Starts a routine on this behaviour and runs its first step now; null when the object is inactive.
    std::shared_ptr<Coroutine> StartCoroutine(std::shared_ptr<IEnumerator> routine);
    /// Starts a C++ routine on this behaviour.
    std::shared_ptr<Coroutine> StartCoroutine(Routine routine);
    /// Ends a routine started on this behaviour.
    void StopCoroutine(const std::shared_ptr<Coroutine>& routine);
    /// Ends the routine of this behaviour that runs that enumerator.
    void StopCoroutine(const std::shared_ptr<IEnumerator>& routine);
    /// Ends every routine of this behaviour.
    void StopAllCoroutines();

protected:
    MonoBehaviour() = default;

private:
    friend class Lifecycle;
    friend class CoroutineScheduler;
    friend class BehaviourList;
    friend class Runtime;

    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledInRuntime_ = false;  // OnEnable has run and OnDisable not since
    std::array<int32_t, static_cast<size_t>(FrameList::Count)> slots_{-1, -1, -1, -1};
    std::vector<std::shared_ptr<Coroutine>> coroutines_;
};

/// The callbacks T overrides below MonoBehaviour, less those it declares the engine never calls.
template <class T>
constexpr ScriptCallback OverriddenCallbacks() {
    ScriptCallback result = ScriptCallback::None;
    if constexpr (std::is_base_of_v<MonoBehaviour, T>) {
#define ENGINE_CALLBACK_DETECT(name) \
    if constexpr (!std::is_same_v<decltype(&T::name), void (MonoBehaviour::*)()>) result = result | ScriptCallback::name;
        ENGINE_SCRIPT_CALLBACKS(ENGINE_CALLBACK_DETECT)
#undef ENGINE_CALLBACK_DETECT
#define ENGINE_PHYSICS_CALLBACK_DETECT(name, parameter)                                        \
    if constexpr (!std::is_same_v<decltype(&T::name), void (MonoBehaviour::*)(parameter)>) \
        result = result | ScriptCallback::name;
        ENGINE_PHYSICS_CALLBACKS(ENGINE_PHYSICS_CALLBACK_DETECT)
#undef ENGINE_PHYSICS_CALLBACK_DETECT
        if constexpr (!std::is_same_v<decltype(&T::OnAudioFilterRead),
                                      void (MonoBehaviour::*)(std::span<float>, int32_t)>)
            result = result | ScriptCallback::OnAudioFilterRead;
        if constexpr (requires { T::kEngineNeverCalls; }) result = result & ~T::kEngineNeverCalls;
    }
    return result;
}

} // namespace engine

#include "engine/scene/GameObject.h"
