#pragma once
// The engine's key names: the text form of every key code that Input.GetKey by
// name accepts ("a", "[1]", "left shift", "mouse 0", "joystick 3 button 19").

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {

/// A keyboard member of KeyCode: its value, its member name and the engine's key name.
struct KeyEntry {
    int32_t code;
    std::string_view member;
    std::string_view name;
};

class KeyNames {
public:
    static constexpr int32_t kFirstMouse = 323;
    static constexpr int32_t kMouseButtons = 7;
    static constexpr int32_t kFirstJoystick = 330;
    static constexpr int32_t kJoystickButtons = 20;
    /// Joysticks by number: 0 is any joystick, 1 to 11 are the slots.
    static constexpr int32_t kJoysticks = 11;
    /// One past the largest code a key state can hold (joystick 11's last button).
    static constexpr int32_t kCodeCount = kFirstJoystick + kJoystickButtons * (kJoysticks + 1);

    /// The keyboard members from Backspace to Menu in ascending value, shared values listed once per member.
    static std::span<const KeyEntry> Keyboard();
    /// The code of an engine key name; -1 when the engine knows no key of that name.
    static int32_t CodeOf(std::string_view name);
    /// The engine's key name of a code; "" for a code without one.
    static std::string_view NameOf(int32_t code);
    /// The first KeyCode member with that value ("" when none).
    static std::string_view MemberName(int32_t code);
    /// The code of a joystick's button (joystick 0: any joystick).
    static constexpr int32_t JoystickButton(int32_t joystick, int32_t button) {
        return kFirstJoystick + kJoystickButtons * joystick + button;
    }
};

} // namespace engine
