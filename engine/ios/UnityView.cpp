/*
 * Tracks the view's frame, traits and gesture recognisers, and logs each add or remove request
 * whether or not it changes the held list.
 */
#include "engine/ios/UnityView.h"

#include <algorithm>

#include "engine/app/Screen.h"

namespace engine {

void UnityView::initFromMainScreen() {
    frame_ = Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void UnityView::set_traitCollection(const UITraitCollection& value) {
    // Copied before the assignment, so the hook gets the old traits while traitCollection()
    // already returns the new ones.
    const UITraitCollection previous = traits_;
    traits_ = value;
    traitCollectionDidChange(previous);
}

void UnityView::traitCollectionDidChange(const UITraitCollection&) {}

void UnityView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    calls_.push_back({true, recognizer});
    // A null or an already held recogniser is logged above but not held again.
    if (recognizer && std::find(recognizers_.begin(), recognizers_.end(), recognizer) == recognizers_.end())
        recognizers_.push_back(recognizer);
}

void UnityView::removeGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    calls_.push_back({false, recognizer});
    recognizers_.erase(std::remove(recognizers_.begin(), recognizers_.end(), recognizer), recognizers_.end());
}

} // namespace engine
