#include "tween/ease/Easing.h"

#include <array>

#include "engine/math/Mathf.h"

namespace skarvel {

using engine::Mathf;

namespace {

// The float32 values of pi/2 and 2 pi.
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kBackOvershoot = 1.70158f;

float LinearCurve(float t) { return t; }
float QuadInCurve(float t) { return t * t; }
float QuadOutCurve(float t) { return -t * (t - 2.0f); }
float CubicInCurve(float t) { return t * t * t; }
float CubicOutCurve(float t) { return Mathf::Pow(t - 1.0f, 3.0f) + 1.0f; }
float QuartInCurve(float t) { return t * t * t * t; }
float QuartOutCurve(float t) { return 1.0f - Mathf::Pow(t - 1.0f, 4.0f); }
float QuintInCurve(float t) { return t * t * t * t * t; }
float QuintOutCurve(float t) { return Mathf::Pow(t - 1.0f, 5.0f) + 1.0f; }
float SineInCurve(float t) { return Mathf::Sin((t - 1.0f) * kHalfPi) + 1.0f; }
float SineOutCurve(float t) { return Mathf::Sin(t * kHalfPi); }
float ExpoInCurve(float t) { return Mathf::Pow(2.0f, 10.0f * (t - 1.0f)); }
float ExpoOutCurve(float t) { return 1.0f - Mathf::Pow(2.0f, -10.0f * t); }
float CircInCurve(float t) { return 1.0f - Mathf::Sqrt(1.0f - t * t); }
float CircOutCurve(float t) { return Mathf::Sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }

float BackInWith(float t, float s) { return t * t * ((s + 1.0f) * t - s); }
float BackOutWith(float t, float s) {
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}
float BackInCurve(float t) { return t * t * (2.70158f * t - kBackOvershoot); }
float BackOutCurve(float t) {
    const float u = t - 1.0f;
    return u * u * (2.70158f * u + kBackOvershoot) + 1.0f;
}

float BounceOutCurve(float t) {
    constexpr float k = 7.5625f;
    if (t < 0.36363637f) return k * t * t;
    if (t < 0.72727275f) {
        const float u = t - 0.54545456f;
        return k * u * u + 0.75f;
    }
    if (t < 0.90909094f) {
        const float u = t - 0.8181818f;
        return k * u * u + 0.9375f;
    }
    const float u = t - 0.95454544f;
    return k * u * u + 0.984375f;
}
float BounceInCurve(float t) { return 1.0f - BounceOutCurve(1.0f - t); }

float ElasticPhase(float a, float p) { return a < 1.0f ? p / 4.0f : p / kTwoPi * Mathf::Asin(1.0f / a); }
float ElasticInWith(float t, float a, float p) {
    if (t == 0.0f || t == 1.0f) return t;
    const float s = ElasticPhase(a, p);
    const float u = t - 1.0f;
    return a * Mathf::Pow(2.0f, 10.0f * u) * Mathf::Sin((u - s) * -kTwoPi / p);
}
float ElasticOutWith(float t, float a, float p) {
    if (t == 0.0f || t == 1.0f) return t;
    const float s = ElasticPhase(a, p);
    return a * Mathf::Pow(2.0f, -10.0f * t) * Mathf::Sin((t - s) * kTwoPi / p) + 1.0f;
}
float ElasticInCurve(float t) { return ElasticInWith(t, 1.0f, 0.3f); }
float ElasticOutCurve(float t) { return ElasticOutWith(t, 1.0f, 0.3f); }

// NaN takes the second half, as the comparison fails.
template <class In, class Out>
float Combine(In in, Out out, float t) {
    if (t <= 0.5f) return in(2.0f * t) * 0.5f;
    return out(2.0f * t - 1.0f) * 0.5f + 0.5f;
}

template <float (*In)(float), float (*Out)(float)>
float InOutCurve(float t) {
    return Combine(In, Out, t);
}

constexpr int kEntries = 31;

using Table = std::array<EaseFunction, kEntries>;

template <float (*In)(float), float (*Out)(float)>
void AddFamily(Table& table, int& next) {
    table[next++] = EaseFunction::FromFunction<In>();
    table[next++] = EaseFunction::FromFunction<Out>();
    table[next++] = EaseFunction::FromFunction<&InOutCurve<In, Out>>();
}

const Table& Entries() {
    static const Table table = [] {
        Table t;
        int next = 0;
        t[next++] = EaseFunction::FromFunction<&LinearCurve>();
        AddFamily<&QuadInCurve, &QuadOutCurve>(t, next);
        AddFamily<&CubicInCurve, &CubicOutCurve>(t, next);
        AddFamily<&QuartInCurve, &QuartOutCurve>(t, next);
        AddFamily<&QuintInCurve, &QuintOutCurve>(t, next);
        AddFamily<&SineInCurve, &SineOutCurve>(t, next);
        AddFamily<&ExpoInCurve, &ExpoOutCurve>(t, next);
        AddFamily<&CircInCurve, &CircOutCurve>(t, next);
        AddFamily<&BackInCurve, &BackOutCurve>(t, next);
        AddFamily<&BounceInCurve, &BounceOutCurve>(t, next);
        AddFamily<&ElasticInCurve, &ElasticOutCurve>(t, next);
        return t;
    }();
    return table;
}

} // namespace

const EaseFunction& Easing::Linear() { return Entries()[0]; }
const EaseFunction& Easing::QuadIn() { return Entries()[1]; }
const EaseFunction& Easing::QuadOut() { return Entries()[2]; }
const EaseFunction& Easing::QuadInOut() { return Entries()[3]; }
const EaseFunction& Easing::CubicIn() { return Entries()[4]; }
const EaseFunction& Easing::CubicOut() { return Entries()[5]; }
const EaseFunction& Easing::CubicInOut() { return Entries()[6]; }
const EaseFunction& Easing::QuartIn() { return Entries()[7]; }
const EaseFunction& Easing::QuartOut() { return Entries()[8]; }
const EaseFunction& Easing::QuartInOut() { return Entries()[9]; }
const EaseFunction& Easing::QuintIn() { return Entries()[10]; }
const EaseFunction& Easing::QuintOut() { return Entries()[11]; }
const EaseFunction& Easing::QuintInOut() { return Entries()[12]; }
const EaseFunction& Easing::SineIn() { return Entries()[13]; }
const EaseFunction& Easing::SineOut() { return Entries()[14]; }
const EaseFunction& Easing::SineInOut() { return Entries()[15]; }
const EaseFunction& Easing::ExpoIn() { return Entries()[16]; }
const EaseFunction& Easing::ExpoOut() { return Entries()[17]; }
const EaseFunction& Easing::ExpoInOut() { return Entries()[18]; }
const EaseFunction& Easing::CircIn() { return Entries()[19]; }
const EaseFunction& Easing::CircOut() { return Entries()[20]; }
const EaseFunction& Easing::CircInOut() { return Entries()[21]; }
const EaseFunction& Easing::BackIn() { return Entries()[22]; }
const EaseFunction& Easing::BackOut() { return Entries()[23]; }
const EaseFunction& Easing::BackInOut() { return Entries()[24]; }
const EaseFunction& Easing::BounceIn() { return Entries()[25]; }
const EaseFunction& Easing::BounceOut() { return Entries()[26]; }
const EaseFunction& Easing::BounceInOut() { return Entries()[27]; }
const EaseFunction& Easing::ElasticIn() { return Entries()[28]; }
const EaseFunction& Easing::ElasticOut() { return Entries()[29]; }
const EaseFunction& Easing::ElasticInOut() { return Entries()[30]; }

EaseFunction Easing::GetEase(int32_t family, int32_t mode) {
    if (family == 0) return Linear();
    if (family < 1 || family > 10) return {};
    const int offset = mode == 0 ? 0 : mode == 1 ? 1 : 2;
    return Entries()[1 + (family - 1) * 3 + offset];
}

float Easing::InOut(const EaseFunction& in, const EaseFunction& out, float t) {
    return Combine([&](float x) { return in(x); }, [&](float x) { return out(x); }, t);
}

EaseFunction Easing::BackIn(float s) {
    return EaseFunction::FromFunction([s](float t) { return BackInWith(t, s); });
}
EaseFunction Easing::BackOut(float s) {
    return EaseFunction::FromFunction([s](float t) { return BackOutWith(t, s); });
}
EaseFunction Easing::BackInOut(float s) {
    return EaseFunction::FromFunction(
        [s](float t) { return Combine([s](float x) { return BackInWith(x, s); }, [s](float x) { return BackOutWith(x, s); }, t); });
}
EaseFunction Easing::ElasticIn(float a, float p) {
    return EaseFunction::FromFunction([a, p](float t) { return ElasticInWith(t, a, p); });
}
EaseFunction Easing::ElasticOut(float a, float p) {
    return EaseFunction::FromFunction([a, p](float t) { return ElasticOutWith(t, a, p); });
}
EaseFunction Easing::ElasticInOut(float a, float p) {
    return EaseFunction::FromFunction([a, p](float t) {
        return Combine([a, p](float x) { return ElasticInWith(x, a, p); },
                       [a, p](float x) { return ElasticOutWith(x, a, p); }, t);
    });
}

} // namespace skarvel
