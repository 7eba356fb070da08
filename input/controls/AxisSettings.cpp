/*
 * Stores a control's own settings as text and shapes single readings for the controls derived from
 * it. GetStoredText and ParseSettings must keep the same order of settings; parts missing at the
 * end leave theirs unchanged.
 */
#include "input/controls/AxisSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace skarvel {

std::optional<std::string> AxisSettings::GetStoredText() {
    auto bindings = GetBindingsText();
    if (!bindings) return std::nullopt;
    return *bindings + ":" + FormatSetting(threshold_) + ":" + FormatSetting(deadZone_) + ":" +
           FormatSetting(sensitivity_) + ":" + FormatSetting(gravity_);
}

void AxisSettings::ParseSettings(std::span<const std::string> parts) {
    float* settings[] = {&threshold_, &deadZone_, &sensitivity_, &gravity_};
    for (size_t i = 0; i < parts.size() && i < 4; ++i) TryParseFloat(parts[i], *settings[i]);
}

float AxisSettings::ApplyDeadZone(float value) const {
    const float dz = DeadZone();
    if (dz == 0.0f) return value;
    // With a dead zone of 0.2, 0.1 gives 0, 0.6 gives 0.4 / 0.8 = 0.5, and 1 still reaches 1.
    return std::max(value - dz, 0.0f) / (1.0f - dz);
}

float AxisSettings::Ramp(float reading, float previous, float frameTime) const {
    if (reading != 0.0f) {
        const float sensitivity = Sensitivity();
        // Infinity is handled apart because infinity times a frame time of 0 is not a number.
        return std::isinf(sensitivity) && sensitivity > 0.0f ? 1.0f
                                                             : engine::Mathf::MoveTowards(previous, 1.0f, sensitivity * frameTime);
    }
    const float gravity = Gravity();
    return std::isinf(gravity) && gravity > 0.0f ? 0.0f : engine::Mathf::MoveTowards(previous, 0.0f, gravity * frameTime);
}

} // namespace skarvel
