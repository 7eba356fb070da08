#pragma once
// The four own settings of axis and stick controls, inherited where negative, and
// the processing of one digital or analogue reading they share.

#include <optional>
#include <span>
#include <string>

#include "input/controls/InputControl.h"

namespace skarvel {

class AxisSettings : public InputControl {
public:
    float Threshold() const { return Resolve(threshold_, &IInputSettings::Threshold); }
    void set_Threshold(float value) { threshold_ = value; }
    float DeadZone() const { return Resolve(deadZone_, &IInputSettings::DeadZone); }
    void set_DeadZone(float value) { deadZone_ = value; }
    /// Rise rate of a digital binding's value per second; positive infinity: at once.
    float Sensitivity() const { return Resolve(sensitivity_, &IInputSettings::Sensitivity); }
    void set_Sensitivity(float value) { sensitivity_ = value; }
    /// Fall rate of a digital binding's value per second; positive infinity: at once.
    float Gravity() const { return Resolve(gravity_, &IInputSettings::Gravity); }
    void set_Gravity(float value) { gravity_ = value; }

    /// None without custom bindings, else the bindings and the four own settings.
    std::optional<std::string> GetStoredText() override;
    void ParseSettings(std::span<const std::string> parts) override;

protected:
    /// A reading of an analogue half (already signed) past the dead zone, rescaled to 0..1.
    float ApplyDeadZone(float value) const;
    /// A digital reading's ramp towards 1 while pressed and 0 when released, over frameTime seconds.
    float Ramp(float reading, float previous, float frameTime) const;

private:
    float threshold_ = -1.0f;
    float deadZone_ = -1.0f;
    float sensitivity_ = -1.0f;
    float gravity_ = -1.0f;
};

} // namespace skarvel
