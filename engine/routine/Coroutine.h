#pragma once
// The handle StartCoroutine returns: yield it to wait for the routine, pass it to
// StopCoroutine to end it. The engine holds the enumerator only while it runs.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/routine/IEnumerator.h"
#include "engine/routine/YieldInstruction.h"

namespace engine {

class AsyncOperation;
class MonoBehaviour;
class CoroutineScheduler;

class Coroutine : public YieldInstruction {
public:
    /// True until the routine has ended or was stopped.
    bool IsRunning() const noexcept { return state_ == State::Running; }
    /// The behaviour that runs the routine.
    Ref<MonoBehaviour> owner() const { return owner_; }

private:
    friend class CoroutineScheduler;
    enum class State : uint8_t { Running, Finished, Stopped };
    enum class Wait : uint8_t { None, NextFrame, Seconds, FixedUpdate, EndOfFrame, Async, Child };

    std::shared_ptr<IEnumerator> routine_;
    Ref<MonoBehaviour> owner_;
    State state_ = State::Running;
    Wait wait_ = Wait::None;
    bool stepping_ = false;  // inside MoveNext: the frame must not be released now
    int32_t frame_ = 0;
    double until_ = 0.0;
    std::shared_ptr<AsyncOperation> async_;
    std::vector<std::shared_ptr<Coroutine>> waiters_;
    int32_t ownerSlot_ = -1;
};

} // namespace engine
