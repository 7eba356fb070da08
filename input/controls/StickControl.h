#pragma once
// A control of four bindings (negative x, positive x, negative y, positive y) that
// answers a vector, its length as an axis, and a button past its threshold.
// Digital ramps run on the game's scaled frame time, so they stop while it is frozen.

#include <array>

#include "input/controls/AxisSettings.h"

namespace skarvel {

class StickControl : public AxisSettings, public IButtonControl, public IAxisControl, public IVectorControl {
public:
    StickControl() = default;
    /// From two axis bindings: x's negative and positive halves, then y's.
    StickControl(std::string name, const InputBinding& x, const InputBinding& y);
    StickControl(std::string name, std::string group, const InputBinding& x, const InputBinding& y);
    /// From four bindings, directions unchanged.
    StickControl(std::string name, const InputBinding& left, const InputBinding& right, const InputBinding& down,
                 const InputBinding& up);
    StickControl(std::string name, std::string group, const InputBinding& left, const InputBinding& right,
                 const InputBinding& down, const InputBinding& up);

    bool GetButton() override;
    bool GetButton(int32_t mode) override;
    float GetAxis() override { return GetAxis(0); }
    float GetAxis(int32_t mode) override;
    engine::Vector2 GetVector() override { return GetVector(0); }
    engine::Vector2 GetVector(int32_t mode) override;

    void Update(std::span<const float> readings) override;
    bool GetState(int32_t mode) override;
    int32_t BindingCount() const override { return 4; }
    const char* TypeName() const override { return "StickControl"; }
    IButtonControl* AsButton() override { return this; }
    IAxisControl* AsAxis() override { return this; }
    IVectorControl* AsVector() override { return this; }

    /// One slot's processed value from its reading.
    float Process(const InputBinding& binding, float reading, float previous, float slotSign) const;

    /// The sign of each slot for an axis binding without a direction.
    static constexpr std::array<float, 4> kSlotSigns{-1.0f, 1.0f, -1.0f, 1.0f};

private:
    std::array<float, 4> raw_{};
    std::array<float, 4> processed_{};
    engine::Vector2 rawVector_;
    engine::Vector2 vector_;
    float rawMagnitude_ = 0.0f;
    float magnitude_ = 0.0f;
};

} // namespace skarvel
