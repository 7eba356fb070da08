/*
 * Answers input queries from the flags, axis answers and touches that InputState::BeginFrame last
 * worked out, not from the event queue. Keys and mouse buttons index flag arrays, while named axes
 * and buttons share a single lookup by name. Unknown names, negative mouse buttons and bad touch
 * indexes throw, whereas a key code outside the table simply reads as not pressed.
 */
#include "engine/input/Input.h"

#include "engine/input/InputState.h"
#include "engine/lang/Exceptions.h"

namespace engine {

namespace {
// A mouse button's flag in one of the state's per-button arrays; buttons past the last are never down.
bool ButtonFlag(const std::array<bool, InputState::kMouseButtons>& flags, int32_t button) {
    if (button < 0) throw ArgumentError("Invalid mouse button index.", "button");
    // The bound is tested before the array is indexed, so a large button number gives false
    // instead of reading past the end.
    return button < InputState::kMouseButtons && flags[static_cast<size_t>(button)];
}

// An enum value can be cast from any integer, so both ends of the range are checked before
// indexing.
bool KeyFlag(const std::array<bool, KeyNames::kCodeCount>& flags, KeyCode key) {
    const auto code = static_cast<int32_t>(key);
    return code >= 0 && code < KeyNames::kCodeCount && flags[static_cast<size_t>(code)];
}

bool KeyFlag(const std::array<bool, KeyNames::kCodeCount>& flags, std::string_view name) {
    const int32_t code = KeyNames::CodeOf(name);
    if (code < 0) throw ArgumentError("Input Key named: " + std::string(name) + " is unknown");
    return flags[static_cast<size_t>(code)];
}

// Axis puts the kind and the name in front, as in "Input Axis Fire is not setup."
constexpr const char* kNotSetUp = " is not setup.\n To change the input settings use: Edit -> Settings -> Input";

// Axes and buttons are the same named entries; what only changes the wording of the error. The
// reference points into the state's answer table, which BuildAxes clears, so callers read one
// field at once and do not keep it.
const AxisAnswer& Axis(std::string_view name, const char* what) {
    const AxisAnswer* answer = InputState::Get().FindAxis(name);
    if (!answer) throw ArgumentError(std::string(what) + std::string(name) + kNotSetUp);
    return *answer;
}
} // namespace

Vector3 Input::mousePosition() { return InputState::Get().mousePosition; }

bool Input::GetMouseButton(int32_t button) { return ButtonFlag(InputState::Get().held, button); }

bool Input::GetMouseButtonDown(int32_t button) { return ButtonFlag(InputState::Get().down, button); }

bool Input::GetMouseButtonUp(int32_t button) { return ButtonFlag(InputState::Get().up, button); }

bool Input::GetKey(KeyCode key) { return KeyFlag(InputState::Get().keyHeld, key); }
bool Input::GetKey(std::string_view name) { return KeyFlag(InputState::Get().keyHeld, name); }
bool Input::GetKeyDown(KeyCode key) { return KeyFlag(InputState::Get().keyDown, key); }
bool Input::GetKeyDown(std::string_view name) { return KeyFlag(InputState::Get().keyDown, name); }
bool Input::GetKeyUp(KeyCode key) { return KeyFlag(InputState::Get().keyUp, key); }
bool Input::GetKeyUp(std::string_view name) { return KeyFlag(InputState::Get().keyUp, name); }
bool Input::anyKey() { return InputState::Get().anyKey; }
bool Input::anyKeyDown() { return InputState::Get().anyKeyDown; }

float Input::GetAxis(std::string_view name) { return Axis(name, "Input Axis ").value; }
float Input::GetAxisRaw(std::string_view name) { return Axis(name, "Input Axis ").raw; }
bool Input::GetButton(std::string_view name) { return Axis(name, "Input Button ").held; }
bool Input::GetButtonDown(std::string_view name) { return Axis(name, "Input Button ").down; }
bool Input::GetButtonUp(std::string_view name) { return Axis(name, "Input Button ").up; }

std::vector<std::string> Input::GetJoystickNames() {
    const auto& state = InputState::Get();
    // The list runs up to the highest slot used so far: if only slot 3 was ever connected, it has
    // three names and the first two are empty.
    return {state.joystickNames.begin(), state.joystickNames.begin() + state.joystickSlots};
}

int32_t Input::touchCount() { return static_cast<int32_t>(InputState::Get().touches.size()); }

Touch Input::GetTouch(int32_t index) {
    const auto& touches = InputState::Get().touches;
    // The signed index is checked before the cast, which would turn a negative one into a huge
    // position.
    if (index < 0 || index >= static_cast<int32_t>(touches.size()))
        throw ArgumentError("Index out of bounds.", "index");
    return touches[static_cast<size_t>(index)];
}

std::vector<Touch> Input::touches() { return InputState::Get().touches; }

} // namespace engine
