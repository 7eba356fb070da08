#pragma once
// A control of one binding that answers pressed or not.

#include "input/controls/InputControl.h"

namespace skarvel {

class ButtonControl : public InputControl, public IButtonControl {
public:
    ButtonControl() = default;
    ButtonControl(std::string name, const InputBinding& binding);
    ButtonControl(std::string name, std::string group, const InputBinding& binding);
    ButtonControl(std::string name, std::string group, std::string id, const InputBinding& binding);

    /// A reading whose magnitude is above it counts as pressed; inherited when negative.
    float Threshold() const { return Resolve(threshold_, &IInputSettings::Threshold); }
    void set_Threshold(float value) { threshold_ = value; }

    bool GetButton() override;
    bool GetButton(int32_t mode) override;

    void Update(std::span<const float> readings) override;
    bool GetState(int32_t mode) override { return GetButton(mode); }
    int32_t BindingCount() const override { return 1; }
    std::optional<std::string> GetStoredText() override;
    void ParseSettings(std::span<const std::string> parts) override;
    const char* TypeName() const override { return "ButtonControl"; }
    IButtonControl* AsButton() override { return this; }

private:
    float threshold_ = -1.0f;
    float rawValue_ = 0.0f;
    float pressedValue_ = 0.0f;
};

} // namespace skarvel
