#pragma once
// The display traits the phone shell hands its views.

#include <cstdint>

namespace engine {

/// Whether the screen reports touch pressure, with the shell's values.
enum class UIForceTouchCapability : int32_t { Unknown = 0, Unavailable = 1, Available = 2 };

struct UITraitCollection {
    UIForceTouchCapability forceTouchCapability = UIForceTouchCapability::Unknown;
};

} // namespace engine
