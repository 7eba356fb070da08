#include "engine/input/Input.h"

#include "engine/input/InputState.h"
#include "engine/runtime/Exceptions.h"

namespace engine {

namespace {
size_t ButtonIndex(int32_t button) {
    if (button < 0) throw ArgumentError("Invalid mouse button index.", "button");
    return static_cast<size_t>(button);
}
} // namespace

Vector3 Input::mousePosition() { return InputState::Get().mousePosition; }

bool Input::GetMouseButton(int32_t button) {
    const size_t b = ButtonIndex(button);
    return b < InputState::kMouseButtons && InputState::Get().held[b];
}

bool Input::GetMouseButtonDown(int32_t button) {
    const size_t b = ButtonIndex(button);
    return b < InputState::kMouseButtons && InputState::Get().down[b];
}

bool Input::GetMouseButtonUp(int32_t button) {
    const size_t b = ButtonIndex(button);
    return b < InputState::kMouseButtons && InputState::Get().up[b];
}

} // namespace engine
