#pragma once
// The headless input device: tests and input scripts inject events here.
// Each takes effect at the start of the next frame, in the order injected; a
// press and a release before one frame give both edges and leave the key up.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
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

    /// Presses or releases a key by code or by the engine's key name (ArgumentError when unknown).
    static void PressKey(KeyCode key);
    static void PressKey(std::string_view name);
    static void ReleaseKey(KeyCode key);
    static void ReleaseKey(std::string_view name);

    /// Connects a joystick in a slot (1 to 11); an empty name removes it.
    static void SetJoystick(int32_t slot, std::string name);
    /// Sets an axis (1 to 28) of the joystick in a slot.
    static void SetJoystickAxis(int32_t slot, int32_t axis, float value);

    /// A finger touches, moves, lifts or is cancelled (positions in screen pixels).
    static void BeginTouch(int32_t fingerId, const Vector2& position);
    static void MoveTouch(int32_t fingerId, const Vector2& position);
    static void EndTouch(int32_t fingerId);
    static void CancelTouch(int32_t fingerId);
};

} // namespace engine
