#pragma once
// One named limit of the camera rig on one axis: a fixed position, or a lower or
// upper bound with a slowing zone on its allowed side.

#include <cstdint>
#include <string>

namespace skarvel {

struct AxisConstraint {
    /// The owner's name for the constraint; one constraint per key.
    std::string Key;
    /// 2 for x, 4 for y, 8 for z; 0 marks an empty slot.
    int32_t Axis = 0;
    /// The position on that axis.
    float Value = 0.0f;
    /// 0: fixed at Value; positive: Value is a lower bound, negative: an upper bound, |Fade| the slowing zone.
    float Fade = 0.0f;

    bool IsEmpty() const { return Axis == 0; }
    bool IsFixed() const { return Axis != 0 && Fade == 0.0f; }
};

} // namespace skarvel
