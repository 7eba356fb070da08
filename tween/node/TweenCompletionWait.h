#pragma once
// What a routine yields to wait for a tween node: for a tween or group, checked at once and then
// once a frame, it ends as soon as the node no longer runs, whatever stopped it (a kill, a
// complete, a rewind or the end); a settings node, which never runs itself, waits its resolved
// duration plus delay of scaled time instead.

#include <functional>
#include <limits>
#include <memory>

#include "engine/routine/IEnumerator.h"
#include "engine/routine/WaitForSeconds.h"

namespace skarvel {

class TweenCompletionWait final : public engine::IEnumerator {
public:
    /// Waits while running() is true; release runs once, when the wait ends or is dropped.
    TweenCompletionWait(std::function<bool()> running, std::function<void()> release)
        : running_(std::move(running)), release_(std::move(release)) {}
    /// A fixed scaled-time wait.
    explicit TweenCompletionWait(float waitSeconds) : seconds(waitSeconds) {}
    TweenCompletionWait(const TweenCompletionWait&) = delete;
    TweenCompletionWait& operator=(const TweenCompletionWait&) = delete;
    ~TweenCompletionWait() override { Finish(); }

    /// The length of a fixed wait; NaN for one that follows a running node.
    float seconds = std::numeric_limits<float>::quiet_NaN();

    bool MoveNext() override {
        if (finished_) return false;
        if (!running_) {
            // A fixed wait: one step that yields the seconds, then the end.
            if (!current_.IsNull()) return Finish();
            current_ = engine::Box(std::make_shared<engine::WaitForSeconds>(seconds));
            return true;
        }
        if (running_()) return true;
        return Finish();
    }
    engine::Box Current() const override { return current_; }
    void Dispose() override { Finish(); }
    /// True once the wait has ended.
    bool IsDone() const noexcept { return finished_; }

private:
    bool Finish() {
        if (finished_) return false;
        finished_ = true;
        current_ = engine::Box();
        if (auto release = std::move(release_)) release();
        return false;
    }

    std::function<bool()> running_;
    std::function<void()> release_;
    engine::Box current_;
    bool finished_ = false;
};

} // namespace skarvel
