#pragma once
// The completion routine of a property tween: holds the tween until it has
// stopped or failed, waiting between checks as the tween's update flags say
// (0x08 end of frame, else 0x04 fixed step, else one frame).

#include <memory>

#include "engine/routine/IEnumerator.h"
#include "engine/routine/WaitForEndOfFrame.h"
#include "engine/routine/WaitForFixedUpdate.h"
#include "tween/property/TweenState.h"

namespace skarvel {

template <class Tween>
class TweenWaitRoutine final : public engine::IEnumerator {
public:
    explicit TweenWaitRoutine(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}

    /// One check; false once the tween has ended (the hold is then released) or the routine was disposed.
    bool MoveNext() override {
        if (finished_) return false;
        if (!holding_) {
            holding_ = true;
            tween_->Hold();
        }
        const TweenState state = tween_->State();
        if (state == TweenState::Stopped || state == TweenState::Failed) {
            finished_ = true;
            current_ = engine::Box();
            auto tween = std::move(tween_);
            tween->Release();
            return false;
        }
        // One wait object per routine, yielded again at every check.
        if (current_.IsNull()) {
            const int32_t flags = tween_->CachedUpdateFlags();
            if (flags & 0x08) current_ = engine::Box(std::make_shared<engine::WaitForEndOfFrame>());
            else if (flags & 0x04) current_ = engine::Box(std::make_shared<engine::WaitForFixedUpdate>());
        }
        return true;
    }
    /// What the last step waits for (null: one frame).
    engine::Box Current() const override { return current_; }
    /// Marks the routine finished without releasing the tween.
    void Dispose() override { finished_ = true; }

private:
    std::shared_ptr<Tween> tween_;
    engine::Box current_;
    bool holding_ = false;
    bool finished_ = false;
};

} // namespace skarvel
