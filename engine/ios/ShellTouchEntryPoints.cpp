/*
 * Hands each phase's touches, finger by finger, to HeadlessInput through four function pointers
 * that other code may replace. Restore points them back at the built-in functions, and the
 * registration at the bottom gives StaticState that reset together with a check that the defaults
 * are in place.
 */
#include "engine/ios/ShellTouchEntryPoints.h"

#include "engine/input/HeadlessInput.h"
#include "engine/lang/StaticState.h"

namespace engine {

namespace {

void Began(const UITouchSet& touches, const UIEvent*) {
    for (const auto& touch : touches) HeadlessInput::BeginTouch(touch.fingerId, touch.location);
}
void Moved(const UITouchSet& touches, const UIEvent*) {
    for (const auto& touch : touches) HeadlessInput::MoveTouch(touch.fingerId, touch.location);
}
// Ending and cancelling pass on the finger id alone; the touch's last location is dropped here.
void Ended(const UITouchSet& touches, const UIEvent*) {
    for (const auto& touch : touches) HeadlessInput::EndTouch(touch.fingerId);
}
void Cancelled(const UITouchSet& touches, const UIEvent*) {
    for (const auto& touch : touches) HeadlessInput::CancelTouch(touch.fingerId);
}

// Compares addresses, so a replacement counts as a change even if it behaves like the default.
bool AreDefaults() {
    return ShellTouchEntryPoints::TouchesBegan == &Began && ShellTouchEntryPoints::TouchesMoved == &Moved &&
           ShellTouchEntryPoints::TouchesEnded == &Ended && ShellTouchEntryPoints::TouchesCancelled == &Cancelled;
}

} // namespace

// Constant-initialised, so a static initialiser elsewhere may replace them in any order.
constinit TouchEntryPoint ShellTouchEntryPoints::TouchesBegan = &Began;
constinit TouchEntryPoint ShellTouchEntryPoints::TouchesMoved = &Moved;
constinit TouchEntryPoint ShellTouchEntryPoints::TouchesEnded = &Ended;
constinit TouchEntryPoint ShellTouchEntryPoints::TouchesCancelled = &Cancelled;

void ShellTouchEntryPoints::Restore() {
    TouchesBegan = &Began;
    TouchesMoved = &Moved;
    TouchesEnded = &Ended;
    TouchesCancelled = &Cancelled;
}

namespace {
[[maybe_unused]] const bool registered =
    StaticState::Register("ShellTouchEntryPoints", [] { ShellTouchEntryPoints::Restore(); }, &AreDefaults);
} // namespace

} // namespace engine
