#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// What drives an input axis, with the engine's values.
enum class AxisType : int32_t { KeyOrMouseButton = 0, MouseMovement = 1, JoystickAxis = 2 };

/// One named axis of the project's input settings.
struct InputAxis {
    std::string name;               ///< the name game code asks for ("Horizontal")
    std::string negativeButton;     ///< key that pushes towards -1
    std::string positiveButton;     ///< key that pushes towards +1
    std::string altNegativeButton;  ///< second key towards -1
    std::string altPositiveButton;  ///< second key towards +1
    float gravity = 0.0f;           ///< units per second back to 0 when no key is held
    float dead = 0.0f;              ///< analogue values below this read as 0
    float sensitivity = 1.0f;       ///< units per second towards the target
    bool snap = false;              ///< jump to 0 when the opposite key is pressed
    bool invert = false;            ///< swap the directions
    AxisType type = AxisType::KeyOrMouseButton;
    int32_t axis = 0;               ///< the joystick or mouse axis, 0 = X
    int32_t joyNum = 0;             ///< the joystick, 0 = any

    bool operator==(const InputAxis&) const = default;
};

} // namespace engine
