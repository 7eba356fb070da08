#pragma once
// A control of two bindings, negative and positive, that answers -1 to 1 (and a
// button while the axis is past its threshold). Digital ramps run on the library's
// real-time frame delta, so they keep their speed while the game's time is frozen.

#include <array>

#include "input/controls/AxisSettings.h"

namespace skarvel {

class AxisControl : public AxisSettings, public IButtonControl, public IAxisControl {
public:
    AxisControl() = default;
    /// From one axis binding: its negative half, then its positive half (swapped when inverted).
    AxisControl(std::string name, const InputBinding& axis, bool inverted = false);
    AxisControl(std::string name, std::string group, const InputBinding& axis, bool inverted = false);
    AxisControl(std::string name, std::string group, std::string id, const InputBinding& axis, bool inverted = false);
    /// From two bindings; a direction of 0 becomes -1 (negative) or +1 (positive).
    AxisControl(std::string name, const InputBinding& negative, const InputBinding& positive);
    AxisControl(std::string name, std::string group, const InputBinding& negative, const InputBinding& positive);
    AxisControl(std::string name, std::string group, std::string id, const InputBinding& negative,
                const InputBinding& positive);

    bool GetButton() override;
    bool GetButton(int32_t mode) override;
    float GetAxis() override { return GetAxis(0); }
    float GetAxis(int32_t mode) override;

    void Update(std::span<const float> readings) override;
    bool GetState(int32_t mode) override { return GetAxis(mode) != 0.0f; }
    int32_t BindingCount() const override { return 2; }
    const char* TypeName() const override { return "AxisControl"; }
    IButtonControl* AsButton() override { return this; }
    IAxisControl* AsAxis() override { return this; }

    /// One binding's processed value from its reading (after the binding's direction).
    float Process(const InputBinding& binding, float reading, float previous) const;

private:
    std::array<float, 2> raw_{};
    std::array<float, 2> processed_{};
    float rawAxis_ = 0.0f;
    float axis_ = 0.0f;
};

} // namespace skarvel
