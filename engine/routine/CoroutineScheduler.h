#pragma once
// Runs routines: starts them, files each under what it waits for, and resumes
// them at the frame loop's points (after Update, after each physics step, at the
// end of the frame), without allocating for the common one-frame wait.

#include <memory>
#include <vector>

#include "engine/routine/Coroutine.h"

namespace engine {

class CoroutineScheduler {
public:
    CoroutineScheduler() = default;
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    /// Starts a routine on owner and runs its first step now.
    std::shared_ptr<Coroutine> Start(MonoBehaviour& owner, std::shared_ptr<IEnumerator> routine);
    /// Ends a routine without notice (its parents stay waiting, as in the engine).
    void Stop(Coroutine& coroutine);
    /// Ends every routine that owner runs.
    void StopAll(MonoBehaviour& owner);
    /// Ends the routine of owner whose enumerator is routine, if any.
    void Stop(MonoBehaviour& owner, const IEnumerator* routine);

    /// Resumes what waits for a frame, for seconds or for an operation (frame: the current frame count).
    void ResumeAfterUpdate(int32_t frame, double time);
    /// Resumes what waits for the fixed step.
    void ResumeAfterFixedStep();
    /// Resumes what waits for the end of the frame.
    void ResumeEndOfFrame();

    /// How many routines wait in the scheduler's lists (stopped ones may linger until their turn).
    size_t WaitingCount() const { return afterUpdate_.size() + fixed_.size() + endOfFrame_.size(); }

private:
    void Resume(std::shared_ptr<Coroutine> coroutine);
    void Finish(Coroutine& coroutine);
    void Detach(Coroutine& coroutine);

    std::vector<std::shared_ptr<Coroutine>> afterUpdate_;
    std::vector<std::shared_ptr<Coroutine>> fixed_;
    std::vector<std::shared_ptr<Coroutine>> endOfFrame_;
    std::vector<std::shared_ptr<Coroutine>> processing_;
};

} // namespace engine
