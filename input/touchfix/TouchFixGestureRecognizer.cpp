/*
 * Passes each touch phase to the base recogniser first and then, with the same touches and event,
 * to the matching shell entry point. It holds no state of its own and sets no gesture state.
 */
#include "input/touchfix/TouchFixGestureRecognizer.h"

#include "engine/ios/ShellTouchEntryPoints.h"

namespace skarvel {

using engine::ShellTouchEntryPoints;

void TouchFixGestureRecognizer::touchesBegan(const engine::UITouchSet& touches, const engine::UIEvent* event) {
    UIGestureRecognizer::touchesBegan(touches, event);
    ShellTouchEntryPoints::TouchesBegan(touches, event);
}

void TouchFixGestureRecognizer::touchesMoved(const engine::UITouchSet& touches, const engine::UIEvent* event) {
    UIGestureRecognizer::touchesMoved(touches, event);
    ShellTouchEntryPoints::TouchesMoved(touches, event);
}

void TouchFixGestureRecognizer::touchesEnded(const engine::UITouchSet& touches, const engine::UIEvent* event) {
    UIGestureRecognizer::touchesEnded(touches, event);
    ShellTouchEntryPoints::TouchesEnded(touches, event);
}

// A touch the system takes away arrives here and not in touchesEnded, so this phase must be passed
// on too for the shell to learn that the touch is over.
void TouchFixGestureRecognizer::touchesCancelled(const engine::UITouchSet& touches, const engine::UIEvent* event) {
    UIGestureRecognizer::touchesCancelled(touches, event);
    ShellTouchEntryPoints::TouchesCancelled(touches, event);
}

} // namespace skarvel
