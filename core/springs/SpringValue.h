#pragma once
// Component access for the values springs move: each component is stepped on its own.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace skarvel {

template <class T>
struct SpringValue;

template <>
struct SpringValue<float> {
    static constexpr int kCount = 1;
    static float& At(float& value, int) { return value; }
};

template <>
struct SpringValue<engine::Vector2> {
    static constexpr int kCount = 2;
    static float& At(engine::Vector2& value, int i) { return i == 0 ? value.x : value.y; }
};

template <>
struct SpringValue<engine::Vector3> {
    static constexpr int kCount = 3;
    static float& At(engine::Vector3& value, int i) { return i == 0 ? value.x : i == 1 ? value.y : value.z; }
};

// Rotations are stepped as plain 4-component vectors and renormalised afterwards.
template <>
struct SpringValue<engine::Quaternion> {
    static constexpr int kCount = 4;
    static float& At(engine::Quaternion& value, int i) {
        return i == 0 ? value.x : i == 1 ? value.y : i == 2 ? value.z : value.w;
    }
};

} // namespace skarvel
