#pragma once
// The base of every tween node: own settings resolved through the parent chain
// on every read (nothing cached), five bubbling events, a holder count and the
// filtered log that writes to the engine console.

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string_view>

#include "engine/lang/Box.h"
#include "tween/node/ITween.h"
#include "tween/node/TweenEventArgs.h"

namespace skarvel {

class TweenNode : public ITween, public ITweenInternal, public std::enable_shared_from_this<TweenNode> {
public:
    TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;
    ~TweenNode() override = default;

    int32_t PoolFlags() const override;
    void set_PoolFlags(int32_t value) override { poolFlags_ = value; }
    int32_t ActiveCount() const override { return activeCount_; }
    void set_ActiveCount(int32_t value) override;
    float Duration() const override;
    void set_Duration(float value) override { duration_ = value; }
    const EaseFunction& Ease() const override;
    void set_Ease(const EaseFunction& value) override { ease_ = value; }
    int32_t UpdateFlags() const override;
    void set_UpdateFlags(int32_t value) override { updateFlags_ = value; }
    float Delay() const override;
    void set_Delay(float value) override { delay_ = value; }
    int32_t ConflictFlags() const override;
    void set_ConflictFlags(int32_t value) override;
    int32_t MinLogLevel() const override;
    void set_MinLogLevel(int32_t value) override { logLevel_ = value; }

    using Args = TweenEventArgs;
    void add_Started(const TweenEventHandler& handler) override { Subscribe(started_, Args::Started, handler); }
    void remove_Started(const TweenEventHandler& handler) override { Unsubscribe(started_, Args::Started, handler); }
    void add_Playing(const TweenEventHandler& handler) override { Subscribe(playing_, Args::Playing, handler); }
    void remove_Playing(const TweenEventHandler& handler) override { Unsubscribe(playing_, Args::Playing, handler); }
    void add_Updated(const TweenEventHandler& handler) override { Subscribe(updated_, Args::Updated, handler); }
    void remove_Updated(const TweenEventHandler& handler) override { Unsubscribe(updated_, Args::Updated, handler); }
    void add_Stopped(const TweenEventHandler& handler) override { Subscribe(stopped_, Args::Stopped, handler); }
    void remove_Stopped(const TweenEventHandler& handler) override { Unsubscribe(stopped_, Args::Stopped, handler); }
    void add_Failed(const TweenEventHandler& handler) override { Subscribe(failed_, Args::Failed, handler); }
    void remove_Failed(const TweenEventHandler& handler) override { Unsubscribe(failed_, Args::Failed, handler); }

    ITweenInternal& Internal() override { return *this; }
    TweenNode* AsNode() noexcept override { return this; }
    const std::shared_ptr<ITween>& Parent() const override { return parent_; }
    void set_Parent(std::shared_ptr<ITween> parent) override {
        parent_ = std::move(parent);
        // Resolved once here: events and handler checks walk the parents on every tween's start and stop.
        parentNode_ = parent_ ? parent_->AsNode() : nullptr;
    }

    void WriteLog(int32_t level, std::string_view format, std::span<const engine::Box> args) override;
    /// WriteLog with the arguments boxed here; nothing is boxed when the level is filtered out.
    template <class... A>
    void WriteLog(int32_t level, std::string_view format, const A&... args) {
        if (level < MinLogLevel()) return;
        if constexpr (sizeof...(A) == 0) {
            WriteLog(level, format, std::span<const engine::Box>());
        } else {
            const engine::Box boxes[] = {engine::Box(args)...};
            WriteLog(level, format, std::span<const engine::Box>(boxes));
        }
    }

    /// Raise an event on this node and then on each ancestor, with `source` as the event's source.
    void RaiseStarted(ITween* source);
    void RaisePlaying(ITween* source);
    void RaiseUpdated(ITween* source);
    void RaiseStopped(ITween* source, int32_t mode);
    void RaiseFailed(ITween* source, const engine::Box& message);

    /// True when this node or an ancestor has an Updated handler.
    bool HasUpdatedHandlers() const;
    /// Drops the handlers of all five events.
    void ClearEvents();

    /// Back to the constructor state: no parent, nothing set, no holders, no handlers.
    virtual void Reset();
    /// Run when the holder count drops to 0; nodes that can be held override it.
    virtual void Recycle();

private:
    static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

    TweenNode* ParentNode() const noexcept { return parentNode_; }
    void Raise(TweenEvent TweenNode::*list, ITween* source, int32_t kind, const engine::Box& data, int32_t value);

    std::shared_ptr<ITween> parent_;
    TweenNode* parentNode_ = nullptr;  // parent_ when it is a node, else null
    int32_t poolFlags_ = 0;
    int32_t activeCount_ = 0;
    float duration_ = kUnset;
    uint8_t subscribed_ = 0;  // see NoteHandlers; here it fills padding
    EaseFunction ease_;
    int32_t updateFlags_ = 0;
    float delay_ = kUnset;
    int32_t conflictFlags_ = 0;
    int32_t logLevel_ = 0;
    // Bit 1 << kind set while that event's list is not empty: raising and handler checks read the lists, whose
    // loads are atomic, only where a handler is subscribed.
    // Raise from the first level with handlers on; out of line, so that raising without handlers stays cheap.
    [[gnu::noinline]] static void RaiseFrom(TweenNode* node, TweenNode* child, TweenEvent TweenNode::*list,
                                            ITween* source, int32_t kind, const engine::Box& data, int32_t value);
    void Subscribe(TweenEvent& handlers, int32_t kind, const TweenEventHandler& handler) {
        handlers.Add(handler);
        NoteHandlers(handlers, kind);
    }
    void Unsubscribe(TweenEvent& handlers, int32_t kind, const TweenEventHandler& handler) {
        handlers.Remove(handler);
        NoteHandlers(handlers, kind);
    }
    void NoteHandlers(const TweenEvent& handlers, int32_t kind) noexcept {
        const auto bit = static_cast<uint8_t>(1u << kind);
        subscribed_ = static_cast<uint8_t>(handlers.IsEmpty() ? (subscribed_ & ~bit) : (subscribed_ | bit));
    }

    TweenEvent started_;
    TweenEvent playing_;
    TweenEvent updated_;
    TweenEvent stopped_;
    TweenEvent failed_;
};

} // namespace skarvel
