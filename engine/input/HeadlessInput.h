#pragma once
// The headless input device: tests and input scripts inject pointer events here.
// Each takes effect at the start of the next frame, in the order injected.

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

class HeadlessInput {
public:
    /// Moves the pointer to a screen position in pixels (origin at the bottom left).
    static void MoveMouse(const Vector2& position);
    /// Presses a mouse button at a screen position.
    static void PressMouse(int32_t button, const Vector2& position);
    /// Releases a mouse button at a screen position.
    static void ReleaseMouse(int32_t button, const Vector2& position);
    /// A press and a release at the same position, both in the next frame.
    static void Click(int32_t button, const Vector2& position);
};

} // namespace engine
