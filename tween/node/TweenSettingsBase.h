#pragma once
// The fluent setters shared by settings nodes, groups and property tweens; each
// returns the concrete node so calls chain.

#include <cmath>
#include <cstdint>
#include <memory>

#include "tween/node/TweenCompletionWait.h"
#include "tween/node/TweenNode.h"

namespace skarvel {

template <class TSelf>
class TweenSettingsBase : public TweenNode {
public:
    /// Duration = seconds.
    TSelf& SetDuration(float seconds) {
        set_Duration(seconds);
        return Self();
    }
    /// Ease = ease.
    TSelf& SetEase(const EaseFunction& ease) {
        set_Ease(ease);
        return Self();
    }
    /// UpdateFlags = flags.
    TSelf& SetUpdateFlags(int32_t flags) {
        set_UpdateFlags(flags);
        return Self();
    }
    /// Delay = seconds.
    TSelf& SetDelay(float seconds) {
        set_Delay(seconds);
        return Self();
    }
    /// ConflictFlags = flags (an invalid combination is refused with a warning).
    TSelf& SetConflictFlags(int32_t flags) {
        set_ConflictFlags(flags);
        return Self();
    }
    /// PoolFlags = flags.
    TSelf& SetPoolFlags(int32_t flags) {
        set_PoolFlags(flags);
        return Self();
    }
    /// Adds a holder.
    TSelf& Hold() {
        set_ActiveCount(ActiveCount() + 1);
        return Self();
    }
    /// Drops a holder; the last one recycles the node.
    TSelf& Release() {
        set_ActiveCount(ActiveCount() - 1);
        return Self();
    }
    /// Subscribes to Started.
    TSelf& OnStarted(const TweenEventHandler& handler) {
        add_Started(handler);
        return Self();
    }
    /// Subscribes to Playing.
    TSelf& OnPlaying(const TweenEventHandler& handler) {
        add_Playing(handler);
        return Self();
    }
    /// Subscribes to Updated.
    TSelf& OnUpdated(const TweenEventHandler& handler) {
        add_Updated(handler);
        return Self();
    }
    /// Subscribes to Stopped.
    TSelf& OnStopped(const TweenEventHandler& handler) {
        add_Stopped(handler);
        return Self();
    }
    /// Subscribes to Failed.
    TSelf& OnFailed(const TweenEventHandler& handler) {
        add_Failed(handler);
        return Self();
    }
    /// MinLogLevel = level.
    TSelf& SetLogLevel(int32_t level) {
        set_MinLogLevel(level);
        return Self();
    }

    /// A wait that lasts while this tween or group runs and ends in the first check after it stopped,
    /// in any stop mode (at once when it is not running). A tween is held meanwhile, so the pool
    /// cannot hand it to someone else. A settings node waits its resolved duration plus delay of
    /// scaled time; null, with an error, when no duration is set anywhere in its chain.
    std::shared_ptr<TweenCompletionWait> WaitForCompletion() {
        if constexpr (requires(const TSelf& node) { node.State(); }) {
            auto self = std::static_pointer_cast<TSelf>(this->shared_from_this());
            if (!IsRunning(*self)) return std::make_shared<TweenCompletionWait>([] { return false; }, nullptr);
            self->Hold();
            std::weak_ptr<TSelf> weak = self;
            return std::make_shared<TweenCompletionWait>(
                [weak] {
                    auto tween = weak.lock();
                    return tween && IsRunning(*tween);
                },
                [weak] {
                    if (auto tween = weak.lock()) tween->Release();
                });
        } else if constexpr (requires(const TSelf& node) { node.HasItems(); }) {
            std::weak_ptr<TSelf> weak = std::static_pointer_cast<TSelf>(this->shared_from_this());
            return std::make_shared<TweenCompletionWait>(
                [weak] {
                    auto group = weak.lock();
                    return group && group->HasItems();
                },
                nullptr);
        } else {
            const float duration = this->Duration();
            if (std::isnan(duration)) {
                this->WriteLog(3, "{0} has no duration to wait for.", engine::Box(this->weak_from_this().lock()));
                return nullptr;
            }
            const float delay = this->Delay();
            return std::make_shared<TweenCompletionWait>(duration + (std::isnan(delay) ? 0.0f : delay));
        }
    }

private:
    template <class Tween>
    static bool IsRunning(const Tween& tween) {
        const auto state = tween.State();
        return state == decltype(state)::Ready || state == decltype(state)::Started || state == decltype(state)::Playing;
    }
    TSelf& Self() { return static_cast<TSelf&>(*this); }
};

} // namespace skarvel
