#pragma once
// Small numeric helpers shared by the math value types; not part of the engine's API.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/lang/Convert.h"

namespace engine::detail {

/// Truncates toward zero like the x86 conversion: NaN and out-of-range values give INT32_MIN.
inline int32_t TruncateToInt32(float value) noexcept { return Convert::TruncToInt32(value); }

/// The low byte of the truncated value, as an unchecked narrowing cast gives it.
inline uint8_t TruncateToByte(float value) noexcept {
    return static_cast<uint8_t>(static_cast<uint32_t>(TruncateToInt32(value)));
}

/// The runtime's float hash: its bits, with both zeros and every NaN hashing alike.
inline int32_t FloatHash(float value) noexcept {
    if (value == 0.0f) return 0;
    if (std::isnan(value)) return std::bit_cast<int32_t>(std::numeric_limits<float>::quiet_NaN());
    return std::bit_cast<int32_t>(value);
}

/// A hash shifted left as the runtime shifts an int (bits out of the top are dropped).
inline int32_t HashShiftLeft(int32_t hash, int bits) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(hash) << bits);
}

/// The runtime's float equality for Equals: like ==, except that NaN equals NaN.
inline bool FloatEquals(float a, float b) noexcept { return a == b || (std::isnan(a) && std::isnan(b)); }

/// The vector types' MoveTowards: current moved towards target by at most maxDistanceDelta.
template <class V>
V MoveTowards(const V& current, const V& target, float maxDistanceDelta) {
    const V toTarget = target - current;
    const float distance = toTarget.magnitude();
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

/// The vector types' SmoothDamp: a critically damped spring towards target, one step of deltaTime.
template <class V>
V SmoothDamp(const V& current, const V& target, V& currentVelocity, float smoothTime, float maxSpeed,
             float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float k = omega * deltaTime;
    const float decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    const V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
    const V clampedTarget = current - change;
    const V temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    V output = clampedTarget + (change + temp) * decay;
    if (V::Dot(target - current, output - target) > 0.0f) {
        // Overshot: stop on the target; the velocity is zero (and must not become NaN on a paused frame).
        output = target;
        currentVelocity = V::zero();
    }
    return output;
}

} // namespace engine::detail
