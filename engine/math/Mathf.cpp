/*
 * Computes scalar math in stateless functions, so the calls need no order and the only value
 * carried between them is the velocity the caller passes to SmoothDamp. The transcendental
 * functions go through double and are narrowed once at the end. The angle helpers build on
 * DeltaAngle, which wraps with Repeat, and then hand a plain number to the linear versions.
 * PerlinNoise hashes lattice corners through a permutation table and blends their gradients.
 */
#include "engine/math/Mathf.h"

#include <cmath>

#include "engine/math/MathDetail.h"
#include "engine/lang/Exceptions.h"

namespace engine {

// The engine computes the transcendental functions in double and rounds the result to float.
float Mathf::Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
float Mathf::Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
float Mathf::Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
float Mathf::Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
float Mathf::Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
float Mathf::Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
// The signs of both arguments pick the quadrant, which a plain y / x would lose: (1, -1) gives
// about 2.356, not -0.785.
float Mathf::Atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
float Mathf::Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
float Mathf::Abs(float f) { return std::fabs(f); }

int32_t Mathf::Abs(int32_t value) {
    // INT32_MIN has no positive counterpart in 32 bits, so negating it would be signed overflow.
    if (value == INT32_MIN) throw OverflowError("Negating the minimum value of a twos complement number is invalid.");
    return value < 0 ? -value : value;
}

namespace {
// Shared loop behind the list forms of Min and Max. The pick takes the new value first and the
// running result second, and keeps the result when the comparison is false. A NaN later in the
// list is therefore skipped, while one in first place stays.
template <typename T, typename Pick>
T Fold(std::span<const T> values, Pick pick) {
    if (values.empty()) return T{};
    T result = values[0];
    for (size_t i = 1; i < values.size(); ++i) result = pick(values[i], result);
    return result;
}
} // namespace

float Mathf::Min(std::span<const float> values) { return Fold(values, [](float v, float r) { return v < r ? v : r; }); }
float Mathf::Min(std::initializer_list<float> values) { return Min(std::span<const float>(values.begin(), values.size())); }
float Mathf::Max(std::span<const float> values) { return Fold(values, [](float v, float r) { return v > r ? v : r; }); }
float Mathf::Max(std::initializer_list<float> values) { return Max(std::span<const float>(values.begin(), values.size())); }
int32_t Mathf::Min(std::span<const int32_t> values) {
    return Fold(values, [](int32_t v, int32_t r) { return v < r ? v : r; });
}
int32_t Mathf::Min(std::initializer_list<int32_t> values) {
    return Min(std::span<const int32_t>(values.begin(), values.size()));
}
int32_t Mathf::Max(std::span<const int32_t> values) {
    return Fold(values, [](int32_t v, int32_t r) { return v > r ? v : r; });
}
int32_t Mathf::Max(std::initializer_list<int32_t> values) {
    return Max(std::span<const int32_t>(values.begin(), values.size()));
}

float Mathf::Pow(float f, float p) { return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p))); }
float Mathf::Exp(float power) { return static_cast<float>(std::exp(static_cast<double>(power))); }
float Mathf::Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
// Change of base, ln(f) / ln(p), divided in double so that only the final quotient is rounded to
// float.
float Mathf::Log(float f, float p) {
    return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(p)));
}
float Mathf::Log10(float f) { return static_cast<float>(std::log10(static_cast<double>(f))); }
float Mathf::Ceil(float f) { return std::ceil(f); }
float Mathf::Floor(float f) { return std::floor(f); }
// nearbyint rounds by the current mode, which is to-nearest-even unless someone changed it.
float Mathf::Round(float f) { return std::nearbyint(f); }
int32_t Mathf::CeilToInt(float f) { return detail::TruncateToInt32(std::ceil(f)); }
int32_t Mathf::FloorToInt(float f) { return detail::TruncateToInt32(std::floor(f)); }
// Halves go to the even neighbour before the conversion: 2.5 gives 2 and 3.5 gives 4.
int32_t Mathf::RoundToInt(float f) { return detail::TruncateToInt32(std::nearbyint(f)); }

// Zero counts as positive, so the result is never 0.
float Mathf::Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

// The lower bound is tested first and wins if the bounds are crossed and value is below min. NaN
// fails both tests and comes back unchanged.
float Mathf::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int32_t Mathf::Clamp(int32_t value, int32_t min, int32_t max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) {
    if (value < 0.0f) return 0.0f;
    if (value > 1.0f) return 1.0f;
    return value;
}

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// The result is not wrapped: from 350 to 10 at t = 0.5 it is 360, since the difference is +20.
float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself, not a computed sum, lets callers compare for arrival exactly. A
    // negative maxDelta cannot pass this test, so it pushes current away from target.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach the caller's own target is returned, not current + delta: from 350 to 10 with
    // maxDelta 30 this gives 10, not 370. With maxDelta 5 the call below gives 355.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t² - 2t³ has zero slope at both ends, which eases in and out: t = 0.25 becomes
    // 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// The curve is applied to the magnitude and the sign put back afterwards, because a negative base
// with a fractional exponent would give NaN. For example -0.5 with absmax 1 and gamma 2 gives
// -0.25. Magnitudes above absmax pass through unbent.
float Mathf::Gamma(float value, float absmax, float gamma) {
    const bool negative = value < 0.0f;
    const float magnitude = Abs(value);
    if (magnitude > absmax) return negative ? -magnitude : magnitude;
    const float bent = Pow(magnitude / absmax, gamma) * absmax;
    return negative ? -bent : bent;
}

bool Mathf::Approximately(float a, float b) {
    // The relative part scales with the larger operand. The Epsilon part takes over near zero;
    // without it two zeros would compare 0 < 0 and count as different.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits the distance the spring sees, and with it the speed. From 0 to 10 with maxSpeed 2 and
    // smoothTime 1, change is -2 and the working target becomes 2. The real target is kept in
    // originalTarget for the overshoot test.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Both sides agree when the output has passed the real target in the direction of travel,
    // whichever way that is.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // Arrived (or would overshoot): stop there. The velocity is zero; dividing the zero
        // distance by a zero deltaTime (a paused frame) must not turn it into NaN.
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // Moves target to the equivalent angle nearest current, possibly outside 0 to 360: from 350, a
    // target of 10 becomes 370.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// Floor, unlike truncation, wraps negative input upwards: -30 with length 360 gives 330. The clamp
// catches results that rounding pushes just outside the range. A zero length yields NaN, which
// Clamp lets through.
float Mathf::Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds the second half of the double-length period back: t = 5 with length 3 gives 3 - |5 -
    // 3| = 1.
    return length - Abs(t - length);
}

float Mathf::InverseLerp(float a, float b, float value) {
    // The test avoids 0 / 0. Reversed ends work too, as both differences change sign: a = 10, b =
    // 0, value = 7 gives 0.3.
    if (a != b) return Clamp01((value - a) / (b - a));
    return 0.0f;
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Repeat gives 0 to 360, so the upper half is the shorter way backwards: 10 to 350 is 340,
    // then -20. Exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// Unsigned arithmetic: the bit tricks must not overflow a signed int.
bool Mathf::IsPowerOfTwo(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    // Subtracting one flips the lowest set bit and those below it, so the AND is zero when at most
    // one bit was set. INT32_MIN has a single bit and passes as well.
    return (bits & (bits - 1u)) == 0u;
}

int32_t Mathf::NextPowerOfTwo(int32_t value) {
    // Taking one off first makes a power of two map to itself. The shifts then fill the bits below
    // the highest one: 5 becomes 4, then 7, and the final increment gives 8. Zero wraps round to
    // 0, and values above 2^30 reach the sign bit.
    uint32_t bits = static_cast<uint32_t>(value) - 1u;
    bits |= bits >> 16;
    bits |= bits >> 8;
    bits |= bits >> 4;
    bits |= bits >> 2;
    bits |= bits >> 1;
    return static_cast<int32_t>(bits + 1u);
}

int32_t Mathf::ClosestPowerOfTwo(int32_t value) {
    if (value > (1 << 30)) return 1 << 30; // the next one up does not fit an int
    // Kept in 64 bits so that the differences below cannot overflow. For 5 the neighbours are 4
    // and 8 and 4 wins; for 6 the distances tie and the strict comparison picks 8.
    const int64_t next = NextPowerOfTwo(value);
    const int64_t previous = next >> 1;
    return static_cast<int32_t>(value - previous < next - value ? previous : next);
}

namespace {

// Ken Perlin's reference permutation, repeated so that lookups need no wrap.
constexpr uint8_t kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask is what keeps lookups inside the 256 entries: PerlinNoise passes indices up to 511.
int Perm(int i) { return kPermutation[i & 255]; }

// The quintic 6t⁵ - 15t⁴ + 10t³ has zero first and second derivatives at 0 and 1, so adjacent
// cells join without visible creases.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of the offset from a corner with one of eight directions, four diagonal and four
// along the axes, picked by the low three bits of the hash.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
    }
}

// The lattice cell of a coordinate, wrapped to the table; safe for any finite float.
int Cell(float floored) { return static_cast<int>(std::fmod(floored, 256.0f) + 256.0f) & 255; }

} // namespace

float Mathf::PerlinNoise(float x, float y) {
    // Infinity and NaN have no lattice cell, and casting them to int in Cell would be undefined.
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.0f;
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int xi = Cell(fx);
    const int yi = Cell(fy);
    x -= fx;
    y -= fy;
    const float u = Fade(x);
    const float v = Fade(y);
    // Hashes x first, then adds y and hashes again, so each corner's gradient depends on both
    // coordinates. Adding 1 to a or b selects the upper corners.
    const int a = Perm(xi) + yi;
    const int b = Perm(xi + 1) + yi;
    // Each corner receives the offset measured from itself, hence the x - 1 and y - 1. At a
    // lattice point the offset is zero, so whole-number coordinates give 0.5.
    const float bottom = LerpUnclamped(Gradient(Perm(a), x, y), Gradient(Perm(b), x - 1.0f, y), u);
    const float top = LerpUnclamped(Gradient(Perm(a + 1), x, y - 1.0f), Gradient(Perm(b + 1), x - 1.0f, y - 1.0f), u);
    // The 2D noise spans [-1, 1]; map it onto [0, 1].
    return Clamp01((LerpUnclamped(bottom, top, v) + 1.0f) * 0.5f);
}

// The straight segment near zero also takes negative input, which keeps a negative base out of
// Pow. Values above 1 follow the curve and are not clamped; 0.5 gives about 0.214.
float Mathf::GammaToLinearSpace(float value) {
    if (value <= 0.04045f) return value / 12.92f;
    return Pow((value + 0.055f) / 1.055f, 2.4f);
}

float Mathf::LinearToGammaSpace(float value) {
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * Pow(value, 1.0f / 2.4f) - 0.055f;
}

} // namespace engine
