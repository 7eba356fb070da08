#pragma once
// Wait objects and small waiting routines for the game's routines: scaled waits,
// the shared fixed-step and end-of-frame waits, waits in real or unscaled time that
// keep running at time scale 0, condition waits, and a debounced boolean switch.

#include <functional>
#include <memory>

#include "engine/object/Ref.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/WaitForEndOfFrame.h"
#include "engine/routine/WaitForFixedUpdate.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class CoroutineUtil {
public:
    CoroutineUtil() = delete;

    /// A new wait of seconds scaled game time (a new object on every call).
    static std::shared_ptr<engine::WaitForSeconds> WaitForSeconds(float seconds);
    /// The one shared fixed-step wait.
    static std::shared_ptr<engine::WaitForFixedUpdate> FixedUpdateWait();
    /// The one shared end-of-frame wait.
    static std::shared_ptr<engine::WaitForEndOfFrame> EndOfFrameWait();

    /// Starts on owner a wait of seconds real time (goes on while the elapsed time is at most seconds).
    static std::shared_ptr<engine::Coroutine> WaitRealtime(const engine::Ref<engine::MonoBehaviour>& owner,
                                                           float seconds);
    /// Starts on owner a wait that ends once start + seconds is reached in real time (0 ends at once).
    static std::shared_ptr<engine::Coroutine> StartRealtimeWait(const engine::Ref<engine::MonoBehaviour>& owner,
                                                                float seconds);
    /// Starts on owner a wait of seconds unscaled game time.
    static std::shared_ptr<engine::Coroutine> WaitUnscaled(const engine::Ref<engine::MonoBehaviour>& owner,
                                                           float seconds);
    /// Starts on owner a routine that ends once condition is true, tested now and then every frame
    /// (every physics step with fixedStep).
    static std::shared_ptr<engine::Coroutine> WaitUntil(const engine::Ref<engine::MonoBehaviour>& owner,
                                                        std::function<bool()> condition, bool fixedStep = false);
    /// Starts on owner a routine that ends once condition is false, tested like WaitUntil.
    static std::shared_ptr<engine::Coroutine> WaitWhile(const engine::Ref<engine::MonoBehaviour>& owner,
                                                        std::function<bool()> condition, bool fixedStep = false);

    /// Debounce: the requested state once it has differed from current for more than delay seconds of
    /// game time, else current; since holds the time of the first differing request (0: none).
    static bool DelayedSwitch(bool current, bool requested, float& since, float delay);
};

} // namespace skarvel
