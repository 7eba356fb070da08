/*
 * Adds or removes the touch recogniser when the view's traits change, with fix recording whether
 * one is installed.
 */
#include "input/touchfix/TouchFixView.h"

#include "engine/ios/UIDevice.h"

namespace skarvel {

namespace {
// From this system version on, touches on pressure screens reach the engine without help.
constexpr float kFixedSystemVersion = 11.0f;
} // namespace

void TouchFixView::traitCollectionDidChange(const engine::UITraitCollection& previous) {
    UnityView::traitCollectionDidChange(previous);
    if (engine::UIDevice::systemVersionFloatValue() >= kFixedSystemVersion) return;
    switch (traitCollection().forceTouchCapability) {
    case engine::UIForceTouchCapability::Unavailable:
        if (fix) {
            removeGestureRecognizer(fix);
            fix = nullptr;
        }
        break;
    case engine::UIForceTouchCapability::Available:
        // Guards against a second recogniser, which would hand touches to the shell twice.
        if (!fix) {
            // The recogniser gets a weak pointer, since the view already owns it through fix and a
            // shared one would form a cycle.
            fix = std::make_shared<TouchFixGestureRecognizer>(weak_from_this(), std::string());
            addGestureRecognizer(fix);
        }
        break;
    // An unknown capability leaves the present state alone.
    case engine::UIForceTouchCapability::Unknown:
        break;
    }
}

} // namespace skarvel
