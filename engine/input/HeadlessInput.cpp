/*
 * Turns each injected action into one event and hands it to the queue of the current InputState,
 * so no query sees a change until InputState::BeginFrame applies that queue. Pointer actions
 * travel as a PointerChange, the rest as an InputEvent that sets just the fields its kind needs.
 * Key names, joystick slots and axis numbers are checked first, so a rejected call throws without
 * queuing anything.
 */
#include "engine/input/HeadlessInput.h"

#include "engine/input/InputState.h"
#include "engine/lang/Exceptions.h"

namespace engine {

namespace {
void Queue(PointerChange::Kind kind, int32_t button, const Vector2& position) {
    InputState::Get().Queue(PointerChange{kind, button, Vector3(position.x, position.y, 0.0f)});
}

// Throws on an unknown name at the call, because a negative code that reached InputState::SetKey
// would be dropped silently.
int32_t CodeOf(std::string_view name) {
    const int32_t code = KeyNames::CodeOf(name);
    if (code < 0) throw ArgumentError("Input Key named: " + std::string(name) + " is unknown");
    return code;
}

void QueueKey(InputEvent::Kind kind, int32_t code) { InputState::Get().Queue(InputEvent{.kind = kind, .code = code}); }

void CheckSlot(int32_t slot) {
    if (slot < 1 || slot > KeyNames::kJoysticks) throw ArgumentOutOfRangeError("slot", "Joystick slots are 1 to 11.");
}

// The default position serves end and cancel events: InputState::ApplyTouch does not read it for
// them, and the touch keeps its last position.
void QueueTouch(InputEvent::Kind kind, int32_t fingerId, const Vector2& position = {}) {
    InputState::Get().Queue(InputEvent{.kind = kind, .code = fingerId, .position = position});
}
} // namespace

void HeadlessInput::MoveMouse(const Vector2& position) { Queue(PointerChange::Kind::Move, 0, position); }

void HeadlessInput::PressMouse(int32_t button, const Vector2& position) {
    Queue(PointerChange::Kind::Down, button, position);
}

void HeadlessInput::ReleaseMouse(int32_t button, const Vector2& position) {
    Queue(PointerChange::Kind::Up, button, position);
}

void HeadlessInput::Click(int32_t button, const Vector2& position) {
    PressMouse(button, position);
    ReleaseMouse(button, position);
}

// A code passed as an enum is not checked here; SetKey ignores one outside the key table.
void HeadlessInput::PressKey(KeyCode key) { QueueKey(InputEvent::Kind::KeyDown, static_cast<int32_t>(key)); }
void HeadlessInput::PressKey(std::string_view name) { QueueKey(InputEvent::Kind::KeyDown, CodeOf(name)); }
void HeadlessInput::ReleaseKey(KeyCode key) { QueueKey(InputEvent::Kind::KeyUp, static_cast<int32_t>(key)); }
void HeadlessInput::ReleaseKey(std::string_view name) { QueueKey(InputEvent::Kind::KeyUp, CodeOf(name)); }

void HeadlessInput::SetJoystick(int32_t slot, std::string name) {
    CheckSlot(slot);
    InputState::Get().Queue(InputEvent{.kind = InputEvent::Kind::Joystick, .code = slot, .name = std::move(name)});
}

void HeadlessInput::SetJoystickAxis(int32_t slot, int32_t axis, float value) {
    CheckSlot(slot);
    // Axis numbers stay one-based in the event, and InputState::Apply subtracts one, so axis 2 is
    // stored at index 1. The value is passed on unclamped.
    if (axis < 1 || axis > InputState::kJoystickAxes) throw ArgumentOutOfRangeError("axis", "Joystick axes are 1 to 28.");
    InputState::Get().Queue(InputEvent{.kind = InputEvent::Kind::JoystickAxis, .code = slot, .axis = axis, .value = value});
}

void HeadlessInput::BeginTouch(int32_t fingerId, const Vector2& position) {
    QueueTouch(InputEvent::Kind::TouchBegin, fingerId, position);
}
void HeadlessInput::MoveTouch(int32_t fingerId, const Vector2& position) {
    QueueTouch(InputEvent::Kind::TouchMove, fingerId, position);
}
void HeadlessInput::EndTouch(int32_t fingerId) { QueueTouch(InputEvent::Kind::TouchEnd, fingerId); }
void HeadlessInput::CancelTouch(int32_t fingerId) { QueueTouch(InputEvent::Kind::TouchCancel, fingerId); }

} // namespace engine
