/*
 * Appends each touch call that reaches the base to one list, tagged with its phase.
 */
#include "engine/ios/UIGestureRecognizer.h"

namespace engine {

UIGestureRecognizer::UIGestureRecognizer(std::weak_ptr<UnityView> target, std::string action)
    : target_(std::move(target)), action_(std::move(action)) {}

// The touches are copied, but the event is kept as a bare pointer, so it is valid only while the
// caller's event lives.
void UIGestureRecognizer::touchesBegan(const UITouchSet& touches, const UIEvent* event) {
    baseCalls_.push_back({Phase::Began, touches, event});
}
void UIGestureRecognizer::touchesMoved(const UITouchSet& touches, const UIEvent* event) {
    baseCalls_.push_back({Phase::Moved, touches, event});
}
void UIGestureRecognizer::touchesEnded(const UITouchSet& touches, const UIEvent* event) {
    baseCalls_.push_back({Phase::Ended, touches, event});
}
void UIGestureRecognizer::touchesCancelled(const UITouchSet& touches, const UIEvent* event) {
    baseCalls_.push_back({Phase::Cancelled, touches, event});
}

} // namespace engine
