#pragma once
// The input facade as game code reads it: keys, the project's named axes and
// buttons, joysticks, touches and the pointer of the current device.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

class Input {
public:
    /// The pointer position in screen pixels (origin at the bottom left, z 0).
    static Vector3 mousePosition();
    /// True while the mouse button (0 left, 1 right, 2 middle) is held.
    static bool GetMouseButton(int32_t button);
    /// True in the frame the button went down.
    static bool GetMouseButtonDown(int32_t button);
    /// True in the frame the button was released.
    static bool GetMouseButtonUp(int32_t button);
    /// Whether a pointing device is present (the headless one always is).
    static bool mousePresent() { return true; }

    /// True while the key is held; by name, ArgumentError for a name the engine does not know.
    static bool GetKey(KeyCode key);
    static bool GetKey(std::string_view name);
    /// True in the frame the key went down.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyDown(std::string_view name);
    /// True in the frame the key was released.
    static bool GetKeyUp(KeyCode key);
    static bool GetKeyUp(std::string_view name);
    /// True while any key or mouse button is held.
    static bool anyKey();
    /// True in a frame in which a key or mouse button went down.
    static bool anyKeyDown();

    /// A named axis of the project's input settings, smoothed; ArgumentError when none has that name.
    static float GetAxis(std::string_view name);
    /// The same axis without smoothing.
    static float GetAxisRaw(std::string_view name);
    /// True while a positive button of the named axis is held.
    static bool GetButton(std::string_view name);
    /// True in the frame a positive button of the named axis went down.
    static bool GetButtonDown(std::string_view name);
    /// True in the frame a positive button of the named axis was released.
    static bool GetButtonUp(std::string_view name);

    /// The names of the joysticks by slot ("" for a slot whose joystick was removed).
    static std::vector<std::string> GetJoystickNames();

    /// The number of touches this frame.
    static int32_t touchCount();
    /// A touch of this frame by index; ArgumentError outside 0..touchCount-1.
    static Touch GetTouch(int32_t index);
    /// The touches of this frame.
    static std::vector<Touch> touches();
    /// Whether the device reports touches (the headless one does).
    static bool touchSupported() { return true; }
};

} // namespace engine
