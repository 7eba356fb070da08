/*
 * Combines two readings, the negative side at index 0 and the positive side at index 1, into one
 * signed axis. Update applies each binding's direction, shapes the result with the dead zone
 * (analogue) or the ramp (digital), subtracts the sides and calls PostUpdate. GetAxis and
 * GetButton answer from the values stored by the last Update, so it has to run first.
 */
#include "input/controls/AxisControl.h"

#include <cmath>

#include "input/library/InputLibrary.h"

namespace skarvel {

AxisControl::AxisControl(std::string name, const InputBinding& axis, bool inverted)
    : AxisControl(std::move(name), "", axis, inverted) {}

AxisControl::AxisControl(std::string name, std::string group, const InputBinding& axis, bool inverted) {
    Name = std::move(name);
    Group = std::move(group);
    // Inverting only swaps the order: the positive half lands at index 0, the side that is
    // subtracted.
    defaultBindings_ = inverted ? std::vector<InputBinding>{axis.Positive(), axis.Negative()}
                                : std::vector<InputBinding>{axis.Negative(), axis.Positive()};
}

AxisControl::AxisControl(std::string name, std::string group, std::string id, const InputBinding& axis, bool inverted)
    : AxisControl(std::move(name), std::move(group), axis, inverted) {
    set_Id(std::move(id));
}

AxisControl::AxisControl(std::string name, const InputBinding& negative, const InputBinding& positive)
    : AxisControl(std::move(name), "", negative, positive) {}

AxisControl::AxisControl(std::string name, std::string group, const InputBinding& negative, const InputBinding& positive) {
    Name = std::move(name);
    Group = std::move(group);
    defaultBindings_ = std::vector<InputBinding>{negative.Direction == 0 ? negative.Negative() : negative,
                                                 positive.Direction == 0 ? positive.Positive() : positive};
}

AxisControl::AxisControl(std::string name, std::string group, std::string id, const InputBinding& negative,
                         const InputBinding& positive)
    : AxisControl(std::move(name), std::move(group), negative, positive) {
    set_Id(std::move(id));
}

float AxisControl::Process(const InputBinding& binding, float reading, float previous) const {
    if (binding.IsAxis) return ApplyDeadZone(reading);
    return Ramp(reading, previous, InputLibrary::FrameDelta());
}

void AxisControl::Update(std::span<const float> readings) {
    const auto& bindings = Bindings();
    for (size_t i = 0; i < 2 && i < bindings.size() && i < readings.size(); ++i) {
        raw_[i] = bindings[i].Apply(readings[i]);
        // The last processed value is fed back so that a digital ramp continues from it. Each call
        // advances the ramp by a whole frame delta, so a second Update in one frame would double
        // its speed.
        processed_[i] = Process(bindings[i], raw_[i], processed_[i]);
    }
    // Both sides are magnitudes, so two held digital bindings cancel out: 1 - 1 = 0.
    rawAxis_ = raw_[1] - raw_[0];
    axis_ = processed_[1] - processed_[0];
    PostUpdate();
}

float AxisControl::GetAxis(int32_t mode) {
    return Answer<float>(
        mode, [&] { return rawAxis_; }, [&] { return axis_; }, [](float value) { return value != 0.0f; });
}

bool AxisControl::GetButton() { return Threshold() < std::fabs(GetAxis(0)); }

bool AxisControl::GetButton(int32_t mode) { return Threshold() < std::fabs(GetAxis(mode)); }

} // namespace skarvel
