#include "engine/input/Input.h"

#include "engine/input/InputState.h"
#include "engine/lang/Exceptions.h"

namespace engine {

namespace {
// A mouse button's flag in one of the state's per-button arrays; buttons past the last are never down.
bool ButtonFlag(const std::array<bool, InputState::kMouseButtons>& flags, int32_t button) {
    if (button < 0) throw ArgumentError("Invalid mouse button index.", "button");
    return button < InputState::kMouseButtons && flags[static_cast<size_t>(button)];
}
} // namespace

Vector3 Input::mousePosition() { return InputState::Get().mousePosition; }

bool Input::GetMouseButton(int32_t button) { return ButtonFlag(InputState::Get().held, button); }

bool Input::GetMouseButtonDown(int32_t button) { return ButtonFlag(InputState::Get().down, button); }

bool Input::GetMouseButtonUp(int32_t button) { return ButtonFlag(InputState::Get().up, button); }

} // namespace engine
