#pragma once
// The engine's scalar math: constants, rounding, clamping, interpolation and noise, in single
// precision with the engine's exact rules (angles in degrees, halves rounded to even).

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>

namespace engine {

struct Mathf {
    /// 3.14159274, the float nearest pi.
    static constexpr float PI = 3.14159274f;
    /// Positive infinity.
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    /// Negative infinity.
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    /// Degrees-to-radians factor.
    static constexpr float Deg2Rad = 0.0174532924f;
    /// Radians-to-degrees factor.
    static constexpr float Rad2Deg = 57.29578f;
    /// The smallest positive float (a denormal), as the engine defines it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    /// Sine of an angle in radians.
    static float Sin(float f);
    /// Cosine of an angle in radians.
    static float Cos(float f);
    /// Tangent of an angle in radians.
    static float Tan(float f);
    /// Arc-sine in radians.
    static float Asin(float f);
    /// Arc-cosine in radians.
    static float Acos(float f);
    /// Arc-tangent in radians.
    static float Atan(float f);
    /// Angle in radians of the vector (x, y).
    static float Atan2(float y, float x);
    /// Square root.
    static float Sqrt(float f);
    /// Absolute value.
    static float Abs(float f);
    /// Absolute value of an int.
    static int32_t Abs(int32_t value);
    /// The smaller of two values.
    static float Min(float a, float b);
    /// The smallest of a list; 0 for an empty list.
    static float Min(std::span<const float> values);
    /// The smallest of a list; 0 for an empty list.
    static float Min(std::initializer_list<float> values);
    /// The smaller of two ints.
    static int32_t Min(int32_t a, int32_t b);
    /// The smallest of a list of ints; 0 for an empty list.
    static int32_t Min(std::span<const int32_t> values);
    /// The smallest of a list of ints; 0 for an empty list.
    static int32_t Min(std::initializer_list<int32_t> values);
    /// The larger of two values.
    static float Max(float a, float b);
    /// The largest of a list; 0 for an empty list.
    static float Max(std::span<const float> values);
    /// The largest of a list; 0 for an empty list.
    static float Max(std::initializer_list<float> values);
    /// The larger of two ints.
    static int32_t Max(int32_t a, int32_t b);
    /// The largest of a list of ints; 0 for an empty list.
    static int32_t Max(std::span<const int32_t> values);
    /// The largest of a list of ints; 0 for an empty list.
    static int32_t Max(std::initializer_list<int32_t> values);
    /// f raised to the power p.
    static float Pow(float f, float p);
    /// e raised to the power f.
    static float Exp(float power);
    /// Natural logarithm.
    static float Log(float f);
    /// Logarithm of f in base p.
    static float Log(float f, float p);
    /// Base-10 logarithm.
    static float Log10(float f);
    /// Smallest integral value not below f.
    static float Ceil(float f);
    /// Largest integral value not above f.
    static float Floor(float f);
    /// Nearest integral value, halves to even.
    static float Round(float f);
    /// Ceil as an int (INT32_MIN when it does not fit).
    static int32_t CeilToInt(float f);
    /// Floor as an int (INT32_MIN when it does not fit).
    static int32_t FloorToInt(float f);
    /// Round (halves to even) as an int (INT32_MIN when it does not fit).
    static int32_t RoundToInt(float f);
    /// 1 for values >= 0, else -1.
    static float Sign(float f);
    /// value limited to [min, max].
    static float Clamp(float value, float min, float max);
    /// value limited to [min, max].
    static int32_t Clamp(int32_t value, int32_t min, int32_t max);
    /// value limited to [0, 1].
    static float Clamp01(float value);
    /// Linear interpolation with t clamped to [0, 1].
    static float Lerp(float a, float b, float t);
    /// Linear interpolation with t taken as is.
    static float LerpUnclamped(float a, float b, float t);
    /// Lerp along the shorter way round between two angles in degrees.
    static float LerpAngle(float a, float b, float t);
    /// current moved towards target by at most maxDelta.
    static float MoveTowards(float current, float target, float maxDelta);
    /// MoveTowards for angles in degrees, the shorter way round.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    /// Hermite interpolation with t clamped to [0, 1].
    static float SmoothStep(float from, float to, float t);
    /// value bent by a gamma curve over [-absmax, absmax].
    static float Gamma(float value, float absmax, float gamma);
    /// Equality within the engine's relative tolerance.
    static bool Approximately(float a, float b);
    /// Critically damped spring towards target over smoothTime, one step of deltaTime.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    /// SmoothDamp for angles in degrees, the shorter way round.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);
    /// t wrapped into [0, length].
    static float Repeat(float t, float length);
    /// t bounced between 0 and length.
    static float PingPong(float t, float length);
    /// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    /// Shortest signed difference in degrees from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    /// True for a power of two (and, bitwise, for 0).
    static bool IsPowerOfTwo(int32_t value);
    /// The smallest power of two not below value.
    static int32_t NextPowerOfTwo(int32_t value);
    /// The power of two nearest value (the larger one on a tie).
    static int32_t ClosestPowerOfTwo(int32_t value);
    /// Deterministic 2D Perlin noise in [0, 1].
    static float PerlinNoise(float x, float y);
    /// sRGB-encoded value to linear.
    static float GammaToLinearSpace(float value);
    /// Linear value to sRGB encoding.
    static float LinearToGammaSpace(float value);
};

// Inline: vectors and bounds take them per component on every frame's paths.
inline float Mathf::Min(float a, float b) { return a < b ? a : b; }
inline float Mathf::Max(float a, float b) { return a > b ? a : b; }
inline int32_t Mathf::Min(int32_t a, int32_t b) { return a < b ? a : b; }
inline int32_t Mathf::Max(int32_t a, int32_t b) { return a > b ? a : b; }

} // namespace engine
