/*
 * Runs coroutines step by step and parks each one according to what it yielded. Start registers a
 * routine with its owner and steps it at once; Resume steps it until it has to wait, then puts it
 * in a queue or in the waiters of a child routine. The three ResumeAfter and ResumeEndOfFrame
 * passes take the queues up again. Finish and Stop both end a routine, but only Finish wakes its
 * waiters. Stopped routines stay in their queues until a pass skips them, so each pass checks the
 * state first.
 */
#include "engine/routine/CoroutineScheduler.h"

#include "engine/console/Debug.h"
#include "engine/routine/AsyncOperation.h"
#include "engine/routine/WaitForEndOfFrame.h"
#include "engine/routine/WaitForFixedUpdate.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/time/Time.h"

namespace engine {

// The routine is listed with its owner before the first step, because that step may already finish
// or stop it and Detach needs the slot. The returned handle may therefore be no longer running.
std::shared_ptr<Coroutine> CoroutineScheduler::Start(MonoBehaviour& owner, std::shared_ptr<IEnumerator> routine) {
    auto coroutine = std::make_shared<Coroutine>();
    coroutine->routine_ = std::move(routine);
    coroutine->owner_ = Ref<MonoBehaviour>(&owner);
    coroutine->ownerSlot_ = static_cast<int32_t>(owner.coroutines_.size());
    owner.coroutines_.push_back(coroutine);
    Resume(coroutine);
    return coroutine;
}

// Removes in constant time by moving the last entry into the gap: taking slot 1 out of A, B, C, D
// leaves A, D, C, and D's ownerSlot_ goes from 3 to 1. The order of the list is not kept.
void CoroutineScheduler::Detach(Coroutine& coroutine) {
    // The owner's memory lives while it runs routines: destroying it stops them first.
    MonoBehaviour* owner = coroutine.owner_.Get();
    if (!owner || coroutine.ownerSlot_ < 0) return;
    auto& list = owner->coroutines_;
    const auto slot = static_cast<size_t>(coroutine.ownerSlot_);
    coroutine.ownerSlot_ = -1;
    if (slot >= list.size() || list[slot].get() != &coroutine) return;
    // Holds the owner's reference to the end of the function, so the coroutine is not destroyed
    // while the list is being rearranged.
    auto keep = std::move(list[slot]);
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->ownerSlot_ = static_cast<int32_t>(slot);
    }
    list.pop_back();
}

// The caller must hold a shared_ptr to the coroutine: Detach may release the owner's, and the
// object is still used after that. The waiters are dropped without being resumed.
void CoroutineScheduler::Stop(Coroutine& coroutine) {
    if (coroutine.state_ != Coroutine::State::Running) return;
    coroutine.state_ = Coroutine::State::Stopped;
    coroutine.waiters_.clear();
    coroutine.async_.reset();
    Detach(coroutine);
    // A routine stopped from inside its own step keeps its frame until the step returns.
    if (!coroutine.stepping_) coroutine.routine_.reset();
}

void CoroutineScheduler::StopAll(MonoBehaviour& owner) {
    // The list is taken away first, so stopping cannot change the vector being walked. A slot of
    // -1 then makes Detach return at once.
    auto running = std::move(owner.coroutines_);
    owner.coroutines_.clear();
    for (const auto& coroutine : running) {
        coroutine->ownerSlot_ = -1;
        Stop(*coroutine);
    }
}

void CoroutineScheduler::Stop(MonoBehaviour& owner, const IEnumerator* routine) {
    for (const auto& coroutine : owner.coroutines_)
        if (coroutine->routine_.get() == routine) {
            // Stopping moves entries of the list, so the loop's reference cannot be relied on; the
            // copy keeps the coroutine alive, and the loop must end here.
            auto hold = coroutine;
            Stop(*hold);
            return;
        }
}

void CoroutineScheduler::Finish(Coroutine& coroutine) {
    coroutine.state_ = Coroutine::State::Finished;
    coroutine.routine_.reset();
    Detach(coroutine);
    // Parents waiting on this routine go on in the same step.
    auto waiters = std::move(coroutine.waiters_);
    // The waiters were moved out because resuming one runs routine code. One that was stopped
    // meanwhile fails the state check below.
    coroutine.waiters_.clear();
    for (auto& waiter : waiters)
        if (waiter->state_ == Coroutine::State::Running && waiter->wait_ == Coroutine::Wait::Child) {
            waiter->wait_ = Coroutine::Wait::None;
            Resume(std::move(waiter));
        }
}

// Each turn of the loop is one MoveNext. It goes round again without waiting only when a yielded
// child has already ended. The reference co stays usable after the pointer is moved, since the
// queue or waiter list then holds the coroutine.
void CoroutineScheduler::Resume(std::shared_ptr<Coroutine> coroutine) {
    Coroutine& co = *coroutine;
    auto waitFrame = [&] {
        co.wait_ = Coroutine::Wait::NextFrame;
        co.frame_ = Time::frameCount();
        afterUpdate_.push_back(std::move(coroutine));
    };
    for (;;) {
        if (co.state_ != Coroutine::State::Running) return;
        bool more = false;
        // Tells Stop not to destroy the enumerator while its own code is running; the check after
        // the step releases it instead.
        co.stepping_ = true;
        try {
            more = co.routine_->MoveNext();
        } catch (...) {
            // An exception is logged and then treated as the normal end, so waiting parents still
            // go on.
            co.stepping_ = false;
            Debug::LogCurrentException(Ref<Object>(co.owner_));
            more = false;
        }
        co.stepping_ = false;
        if (co.state_ == Coroutine::State::Stopped) {
            co.routine_.reset();
            return;
        }
        if (!more) {
            Finish(co);
            return;
        }

        Box current = co.routine_->Current();
        if (current.IsNull()) {
            waitFrame();
            return;
        }
        if (current.Is<YieldInstruction>()) {
            auto instruction = current.As<std::shared_ptr<YieldInstruction>>();
            if (auto* seconds = dynamic_cast<WaitForSeconds*>(instruction.get())) {
                co.wait_ = Coroutine::Wait::Seconds;
                co.frame_ = Time::frameCount();
                // A wait of 0.5 yielded at time 2.0 ends at 2.5.
                co.until_ = Time::timeAsDouble() + static_cast<double>(seconds->seconds);
                afterUpdate_.push_back(std::move(coroutine));
            } else if (dynamic_cast<WaitForFixedUpdate*>(instruction.get())) {
                co.wait_ = Coroutine::Wait::FixedUpdate;
                fixed_.push_back(std::move(coroutine));
            } else if (dynamic_cast<WaitForEndOfFrame*>(instruction.get())) {
                co.wait_ = Coroutine::Wait::EndOfFrame;
                endOfFrame_.push_back(std::move(coroutine));
            } else if (auto child = std::dynamic_pointer_cast<Coroutine>(instruction)) {
                if (child->state_ != Coroutine::State::Running) continue;  // already ended: go on now
                co.wait_ = Coroutine::Wait::Child;
                child->waiters_.push_back(std::move(coroutine));
            } else if (auto operation = std::dynamic_pointer_cast<AsyncOperation>(instruction)) {
                co.wait_ = Coroutine::Wait::Async;
                co.async_ = std::move(operation);
                afterUpdate_.push_back(std::move(coroutine));
            } else {
                waitFrame();
            }
            return;
        }
        if (current.Is<IEnumerator>()) {
            // A nested routine on the same behaviour, started now; the parent resumes when it ends.
            MonoBehaviour* owner = co.owner_.Get();
            if (!owner) return;
            auto child = Start(*owner, current.As<std::shared_ptr<IEnumerator>>());
            // Start has already run the child's first step, which may have stopped this parent or
            // ended the child.
            if (co.state_ != Coroutine::State::Running) return;
            if (child->state_ != Coroutine::State::Running) continue;
            co.wait_ = Coroutine::Wait::Child;
            child->waiters_.push_back(std::move(coroutine));
            return;
        }
        waitFrame();
        return;
    }
}

void CoroutineScheduler::ResumeAfterUpdate(int32_t frame, double time) {
    // Swapping lets routines that wait again join afterUpdate_ for a later pass without growing
    // the vector being walked. The three passes share processing_, which must be empty at the
    // start, so no pass may run inside another.
    processing_.swap(afterUpdate_);
    for (auto& coroutine : processing_) {
        Coroutine& co = *coroutine;
        if (co.state_ != Coroutine::State::Running) continue;
        bool ready = false;
        switch (co.wait_) {
            // A routine that yielded in frame 10 is ready from frame 11, even if this pass runs
            // again in frame 10.
            case Coroutine::Wait::NextFrame: ready = co.frame_ < frame; break;
            // The frame test makes even a wait of 0 seconds last into a later frame. The small
            // tolerance absorbs rounding: for an end at 2.5, a time of 2.4999999995 is enough.
            case Coroutine::Wait::Seconds: ready = co.frame_ < frame && time >= co.until_ - 1e-9; break;
            case Coroutine::Wait::Async: ready = !co.async_ || co.async_->isDone(); break;
            default: continue;
        }
        if (!ready) {
            afterUpdate_.push_back(std::move(coroutine));
            continue;
        }
        co.wait_ = Coroutine::Wait::None;
        co.async_.reset();
        Resume(std::move(coroutine));
    }
    processing_.clear();
}

void CoroutineScheduler::ResumeAfterFixedStep() {
    // A routine that yields WaitForFixedUpdate again lands in the fresh fixed_ and so runs once
    // per pass.
    processing_.swap(fixed_);
    for (auto& coroutine : processing_) {
        if (coroutine->state_ != Coroutine::State::Running || coroutine->wait_ != Coroutine::Wait::FixedUpdate) continue;
        coroutine->wait_ = Coroutine::Wait::None;
        Resume(std::move(coroutine));
    }
    processing_.clear();
}

void CoroutineScheduler::ResumeEndOfFrame() {
    processing_.swap(endOfFrame_);
    for (auto& coroutine : processing_) {
        // Entries for routines stopped while queued are dropped here.
        if (coroutine->state_ != Coroutine::State::Running || coroutine->wait_ != Coroutine::Wait::EndOfFrame) continue;
        coroutine->wait_ = Coroutine::Wait::None;
        Resume(std::move(coroutine));
    }
    processing_.clear();
}

} // namespace engine
