#include "engine/input/HeadlessInput.h"

#include "engine/input/InputState.h"

namespace engine {

namespace {
void Queue(PointerChange::Kind kind, int32_t button, const Vector2& position) {
    InputState::Get().Queue(PointerChange{kind, button, Vector3(position.x, position.y, 0.0f)});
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

} // namespace engine
