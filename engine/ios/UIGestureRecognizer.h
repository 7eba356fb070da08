#pragma once
// The phone shell's gesture recogniser: a view hands it the touches of each phase.
// The base records its four touch calls, so that a subclass's forwarding shows.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ios/UITouch.h"

namespace engine {

class UnityView;

class UIGestureRecognizer : public std::enable_shared_from_this<UIGestureRecognizer> {
public:
    /// The touch phases, in the shell's order.
    enum class Phase : uint8_t { Began, Moved, Ended, Cancelled };
    /// One call that reached the base.
    struct TouchCall {
        Phase phase = Phase::Began;
        UITouchSet touches;
        const UIEvent* event = nullptr;
    };

    /// A recogniser reporting to target (the shell's target and action; the action may be empty).
    UIGestureRecognizer(std::weak_ptr<UnityView> target, std::string action);
    virtual ~UIGestureRecognizer() = default;
    UIGestureRecognizer(const UIGestureRecognizer&) = delete;
    UIGestureRecognizer& operator=(const UIGestureRecognizer&) = delete;

    virtual void touchesBegan(const UITouchSet& touches, const UIEvent* event);
    virtual void touchesMoved(const UITouchSet& touches, const UIEvent* event);
    virtual void touchesEnded(const UITouchSet& touches, const UIEvent* event);
    virtual void touchesCancelled(const UITouchSet& touches, const UIEvent* event);

    /// The calls that reached the base, in order.
    const std::vector<TouchCall>& baseCalls() const noexcept { return baseCalls_; }
    /// The target given at creation.
    std::shared_ptr<UnityView> target() const { return target_.lock(); }
    /// The action given at creation.
    const std::string& action() const noexcept { return action_; }

private:
    std::weak_ptr<UnityView> target_;
    std::string action_;
    std::vector<TouchCall> baseCalls_;
};

} // namespace engine
