/*
 * Turns four one-sided readings into a vector, its length and a button. Update computes a raw and
 * a processed value per slot, subtracts the negative side from the positive one and stores the
 * results, which queries then read through Answer. It belongs once in each frame, since Ramp
 * continues from the previous processed value and PostUpdate ages the claim.
 */
#include "input/controls/StickControl.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace skarvel {

namespace {
float SignOf(const InputBinding& binding, float slotSign) {
    // The binding's own direction wins; the slot's sign serves only when that direction is 0.
    return binding.Direction < 0 ? -1.0f : binding.Direction > 0 ? 1.0f : slotSign;
}
} // namespace

StickControl::StickControl(std::string name, const InputBinding& x, const InputBinding& y)
    : StickControl(std::move(name), "", x, y) {}

StickControl::StickControl(std::string name, std::string group, const InputBinding& x, const InputBinding& y)
    : StickControl(std::move(name), std::move(group), x.Negative(), x.Positive(), y.Negative(), y.Positive()) {}

StickControl::StickControl(std::string name, const InputBinding& left, const InputBinding& right,
                           const InputBinding& down, const InputBinding& up)
    : StickControl(std::move(name), "", left, right, down, up) {}

StickControl::StickControl(std::string name, std::string group, const InputBinding& left, const InputBinding& right,
                           const InputBinding& down, const InputBinding& up) {
    Name = std::move(name);
    Group = std::move(group);
    defaultBindings_ = std::vector<InputBinding>{left, right, down, up};
}

float StickControl::Process(const InputBinding& binding, float reading, float previous, float slotSign) const {
    // At a reading of -0.8 the negative slot gives 0.8 and the positive slot clips to 0, before
    // the dead zone is applied.
    if (binding.IsAxis) return ApplyDeadZone(std::max(SignOf(binding, slotSign) * reading, 0.0f));
    return Ramp(reading, previous, engine::Time::deltaTime());
}

void StickControl::Update(std::span<const float> readings) {
    const auto& bindings = Bindings();
    for (size_t i = 0; i < 4 && i < bindings.size() && i < readings.size(); ++i) {
        const float sign = SignOf(bindings[i], kSlotSigns[i]);
        raw_[i] = bindings[i].IsAxis ? std::max(0.0f, sign * readings[i]) : readings[i];
        processed_[i] = Process(bindings[i], readings[i], processed_[i], kSlotSigns[i]);
    }
    // Opposite sides cancel: 1 on both gives 0. For the reading of -0.8 above, the raw x is 0 -
    // 0.8 = -0.8.
    rawVector_ = engine::Vector2(raw_[1] - raw_[0], raw_[3] - raw_[2]);
    vector_ = engine::Vector2(processed_[1] - processed_[0], processed_[3] - processed_[2]);
    rawMagnitude_ = rawVector_.magnitude();
    magnitude_ = vector_.magnitude();
    // Has to come last: it asks GetState, which reads the vector just stored, and an older vector
    // would end a claim one update late.
    PostUpdate();
}

float StickControl::GetAxis(int32_t mode) {
    return Answer<float>(
        mode, [&] { return rawMagnitude_; }, [&] { return magnitude_; }, [](float value) { return value > 0.0f; });
}

engine::Vector2 StickControl::GetVector(int32_t mode) {
    return Answer<engine::Vector2>(
        mode, [&] { return rawVector_; }, [&] { return vector_; },
        [](const engine::Vector2& v) { return v.sqrMagnitude() > 0.0f; });
}

bool StickControl::GetButton() { return Threshold() < std::fabs(GetAxis(0)); }

bool StickControl::GetButton(int32_t mode) { return Threshold() < std::fabs(GetAxis(mode)); }

// Engine vector inequality: closer than about 1e-5 counts as equal.
bool StickControl::GetState(int32_t mode) { return GetVector(mode).sqrMagnitude() >= 1e-10f; }

} // namespace skarvel
