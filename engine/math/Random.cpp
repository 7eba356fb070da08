#include "engine/math/Random.h"

#include "engine/math/Mathf.h"
#include "engine/lang/StaticState.h"

namespace engine {

namespace {
[[maybe_unused]] const bool resetRegistered = StaticState::Register(
    "random state", [] { Random::ResetState(); },
    [] {
        const Random::State start = Random::StateFromSeed(0), now = Random::state();
        return start.s0 == now.s0 && start.s1 == now.s1 && start.s2 == now.s2 && start.s3 == now.s3;
    });
} // namespace

Random::State& Random::CurrentState() {
    static State current = StateFromSeed(0);
    return current;
}

Random::State Random::StateFromSeed(int32_t seed) {
    // The engine's seeding: each word from the last by the Mersenne Twister's initialisation step.
    constexpr uint32_t kMultiplier = 1812433253u;
    State s;
    s.s0 = static_cast<uint32_t>(seed);
    s.s1 = s.s0 * kMultiplier + 1u;
    s.s2 = s.s1 * kMultiplier + 1u;
    s.s3 = s.s2 * kMultiplier + 1u;
    return s;
}

uint32_t Random::NextBits(State& state) {
    const uint32_t t = state.s0 ^ (state.s0 << 11);
    state.s0 = state.s1;
    state.s1 = state.s2;
    state.s2 = state.s3;
    state.s3 = state.s3 ^ (state.s3 >> 19) ^ t ^ (t >> 8);
    return state.s3;
}

void Random::InitState(int32_t seed) { CurrentState() = StateFromSeed(seed); }

float Random::value() {
    // 23 random bits over 2^23 - 1, so that both 0 and 1 can come out.
    return static_cast<float>(NextBits(CurrentState()) & 0x007FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
    // Rounding in the blend may step just past an end; the range is closed on both.
    const float blended = Mathf::LerpUnclamped(min, max, value());
    return min <= max ? Mathf::Clamp(blended, min, max) : Mathf::Clamp(blended, max, min);
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (min == max) return min;
    // Unsigned arithmetic: the span of two ints may exceed INT32_MAX.
    const uint32_t bits = NextBits(CurrentState());
    if (min < max) {
        const uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
        return static_cast<int32_t>(static_cast<uint32_t>(min) + bits % span);
    }
    const uint32_t span = static_cast<uint32_t>(min) - static_cast<uint32_t>(max);
    return static_cast<int32_t>(static_cast<uint32_t>(min) - bits % span);
}

Vector3 Random::onUnitSphere() {
    // Uniform in height and in longitude is uniform over the sphere's surface.
    const float height = Range(-1.0f, 1.0f);
    const float longitude = Range(0.0f, 2.0f * Mathf::PI);
    const float radius = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - height * height));
    return {radius * Mathf::Cos(longitude), radius * Mathf::Sin(longitude), height};
}

Vector3 Random::insideUnitSphere() {
    const Vector3 direction = onUnitSphere();
    return direction * Mathf::Pow(value(), 1.0f / 3.0f);
}

Vector2 Random::insideUnitCircle() {
    const float angle = Range(0.0f, 2.0f * Mathf::PI);
    const float radius = Mathf::Sqrt(value());
    return {radius * Mathf::Cos(angle), radius * Mathf::Sin(angle)};
}

Quaternion Random::rotation() {
    const float x = Range(-1.0f, 1.0f);
    const float y = Range(-1.0f, 1.0f);
    const float z = Range(-1.0f, 1.0f);
    const float w = Range(-1.0f, 1.0f);
    return Quaternion::Normalize({x, y, z, w});
}

Quaternion Random::rotationUniform() {
    // Shoemake's method: three uniform numbers give a uniformly spread unit quaternion.
    const float u1 = value();
    const float u2 = Range(0.0f, 2.0f * Mathf::PI);
    const float u3 = Range(0.0f, 2.0f * Mathf::PI);
    const float a = Mathf::Sqrt(1.0f - u1);
    const float b = Mathf::Sqrt(u1);
    return {a * Mathf::Sin(u2), a * Mathf::Cos(u2), b * Mathf::Sin(u3), b * Mathf::Cos(u3)};
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
    const float h = Mathf::Lerp(hueMin, hueMax, value());
    const float s = Mathf::Lerp(saturationMin, saturationMax, value());
    const float v = Mathf::Lerp(valueMin, valueMax, value());
    Color color = Color::HSVToRGB(h, s, v, true);
    color.a = Mathf::Lerp(alphaMin, alphaMax, value());
    return color;
}

} // namespace engine
