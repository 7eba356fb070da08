/*
 * Turns the first binding's reading into pressed or released. Update stores the raw value and a
 * pressed value of 0 or 1, then calls PostUpdate; both GetButton forms answer from these, so
 * Update has to run first.
 */
#include "input/controls/ButtonControl.h"

#include <cmath>

#include "engine/lang/Exceptions.h"

namespace skarvel {

ButtonControl::ButtonControl(std::string name, const InputBinding& binding)
    : ButtonControl(std::move(name), "", binding) {}

ButtonControl::ButtonControl(std::string name, std::string group, const InputBinding& binding) {
    Name = std::move(name);
    Group = std::move(group);
    defaultBindings_ = std::vector<InputBinding>{binding};
}

ButtonControl::ButtonControl(std::string name, std::string group, std::string id, const InputBinding& binding)
    : ButtonControl(std::move(name), std::move(group), binding) {
    set_Id(std::move(id));
}

void ButtonControl::Update(std::span<const float> readings) {
    const auto& bindings = Bindings();
    // Throws before any state changes, so the previous values stay.
    if (bindings.empty() || readings.empty()) throw engine::InvalidOperationError(InputTexts::kMissingBinding);
    const float value = bindings[0].Apply(readings[0]);
    rawValue_ = value;
    // The comparison is strict: at a threshold of 0.5, a reading of 0.5 is released and 0.51
    // pressed.
    pressedValue_ = std::fabs(value) > Threshold() ? 1.0f : 0.0f;
    PostUpdate();
}

bool ButtonControl::GetButton() { return !IsClaimed() && pressedValue_ > 0.0f; }

bool ButtonControl::GetButton(int32_t mode) {
    return Answer<bool>(
        mode, [&] { return rawValue_ > 0.0f; }, [&] { return pressedValue_ > 0.0f; }, [](bool on) { return on; });
}

std::optional<std::string> ButtonControl::GetStoredText() {
    // Without custom bindings the text starts with the colon, so the threshold is still stored.
    return GetBindingsText().value_or("") + ":" + FormatSetting(threshold_);
}

void ButtonControl::ParseSettings(std::span<const std::string> parts) {
    if (!parts.empty()) TryParseFloat(parts[0], threshold_);
}

} // namespace skarvel
