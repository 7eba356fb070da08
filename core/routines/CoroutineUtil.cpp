/*
 * Hands out wait objects and starts waiting routines on an owner. The timed waits differ only in
 * the clock given to TimedWait, and the condition waits only in the value at which ConditionWait
 * ends. The fixed-step and end-of-frame waits are created on first use and shared until the
 * registered reset drops them. DelayedSwitch stands apart: it starts no routine and keeps its
 * timing in a variable of the caller.
 */
#include "core/routines/CoroutineUtil.h"

#include "core/routines/ConditionWait.h"
#include "core/routines/TimedWait.h"
#include "engine/lang/StaticState.h"
#include "engine/time/Time.h"

namespace skarvel {
namespace {

struct SharedWaits {
    std::shared_ptr<engine::WaitForFixedUpdate> fixedUpdate;
    std::shared_ptr<engine::WaitForEndOfFrame> endOfFrame;
};

// A local static is built on first use, so it does not depend on the order in which static objects
// are initialized.
SharedWaits& Shared() {
    static SharedWaits waits;
    return waits;
}

// Registers a function that empties the shared waits and one that tells whether both are empty. A
// wait that someone still holds lives on through its shared_ptr; the next request creates a new
// one.
[[maybe_unused]] const bool sharedWaitsReset = engine::StaticState::Register(
    "coroutine util shared waits", [] { Shared() = {}; },
    [] { return !Shared().fixedUpdate && !Shared().endOfFrame; });

std::shared_ptr<engine::Coroutine> StartOn(const engine::Ref<engine::MonoBehaviour>& owner,
                                           std::shared_ptr<engine::IEnumerator> routine) {
    if (owner.IsEmpty()) throw engine::NullReferenceError();
    return owner->StartCoroutine(std::move(routine));
}

// What a condition wait yields between tests: the next physics step or the next frame.
engine::Box PendingValue(bool fixedStep) {
    if (fixedStep) return engine::Box(std::make_shared<engine::WaitForFixedUpdate>());
    return {};
}

} // namespace

std::shared_ptr<engine::WaitForSeconds> CoroutineUtil::WaitForSeconds(float seconds) {
    return std::make_shared<engine::WaitForSeconds>(seconds);
}

std::shared_ptr<engine::WaitForFixedUpdate> CoroutineUtil::FixedUpdateWait() {
    // A reference, so that the new object is stored in the shared state and not in a local copy.
    auto& wait = Shared().fixedUpdate;
    if (!wait) wait = std::make_shared<engine::WaitForFixedUpdate>();
    return wait;
}

std::shared_ptr<engine::WaitForEndOfFrame> CoroutineUtil::EndOfFrameWait() {
    auto& wait = Shared().endOfFrame;
    if (!wait) wait = std::make_shared<engine::WaitForEndOfFrame>();
    return wait;
}

std::shared_ptr<engine::Coroutine> CoroutineUtil::WaitRealtime(const engine::Ref<engine::MonoBehaviour>& owner,
                                                               float seconds) {
    return StartOn(owner, std::make_shared<TimedWait>(TimedWait::Clock::Realtime, seconds));
}

std::shared_ptr<engine::Coroutine> CoroutineUtil::StartRealtimeWait(const engine::Ref<engine::MonoBehaviour>& owner,
                                                                    float seconds) {
    return StartOn(owner, std::make_shared<TimedWait>(TimedWait::Clock::StrictRealtime, seconds));
}

std::shared_ptr<engine::Coroutine> CoroutineUtil::WaitUnscaled(const engine::Ref<engine::MonoBehaviour>& owner,
                                                               float seconds) {
    return StartOn(owner, std::make_shared<TimedWait>(TimedWait::Clock::Unscaled, seconds));
}

std::shared_ptr<engine::Coroutine> CoroutineUtil::WaitUntil(const engine::Ref<engine::MonoBehaviour>& owner,
                                                            std::function<bool()> condition, bool fixedStep) {
    return StartOn(owner, std::make_shared<ConditionWait>(std::move(condition), true, PendingValue(fixedStep)));
}

std::shared_ptr<engine::Coroutine> CoroutineUtil::WaitWhile(const engine::Ref<engine::MonoBehaviour>& owner,
                                                            std::function<bool()> condition, bool fixedStep) {
    return StartOn(owner, std::make_shared<ConditionWait>(std::move(condition), false, PendingValue(fixedStep)));
}

// Meant to be called repeatedly with the same since, passing the returned state back as current.
// With delay 0.5 and a first differing request at time 10, since becomes 10 and current is
// returned; at 10.5 it still is, because the comparison is strict; at 10.6 requested is returned
// and since goes back to 0.
bool CoroutineUtil::DelayedSwitch(bool current, bool requested, float& since, float delay) {
    if (requested == current) {
        // Falling back to the current state discards the time gathered so far, so only an unbroken
        // difference counts.
        if (since != 0.0f) since = 0.0f;
        return current;
    }
    if (delay == 0.0f) return requested;
    const float now = engine::Time::time();
    if (since == 0.0f) {
        since = now;
        return current;
    }
    if (since + delay < now) {
        since = 0.0f;
        return requested;
    }
    return current;
}

} // namespace skarvel
