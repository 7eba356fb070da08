#pragma once
// The input facade as game code reads it: the pointer of the headless device.

#include <cstdint>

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
};

} // namespace engine
