/*
 * Holds the curve functions behind the easing library and the ways to reach them. The fixed curves
 * are plain functions kept in one table of 31 entries, built on first use; the named getters and
 * the family and mode lookup both read it by index, so its order binds them all. Curves with
 * caller parameters are built as capturing callables instead and stay outside the table. Every
 * in-out form goes through one helper that joins an in curve and an out curve at the midpoint.
 */
#include "tween/ease/Easing.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"

namespace skarvel {

using engine::Mathf;

namespace {

// The float32 values of pi/2 and 2 pi.
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kBackOvershoot = 1.70158f;

// Integer powers as products in double, which rounds to the float the general power function gives.
float Power(float x, int n) {
    // The product is rounded to float once, at the end. The sign survives odd powers: Power(-0.5,
    // 3) is -0.125, which is why the cubic and quintic out curves add 1 while the quartic one
    // subtracts from 1.
    const double d = x;
    double result = d;
    for (int i = 1; i < n; ++i) result *= d;
    return static_cast<float>(result);
}

float LinearCurve(float t) { return t; }
float QuadInCurve(float t) { return t * t; }
float QuadOutCurve(float t) { return -t * (t - 2.0f); }
float CubicInCurve(float t) { return t * t * t; }
float CubicOutCurve(float t) { return Power(t - 1.0f, 3) + 1.0f; }
float QuartInCurve(float t) { return t * t * t * t; }
float QuartOutCurve(float t) { return 1.0f - Power(t - 1.0f, 4); }
float QuintInCurve(float t) { return t * t * t * t * t; }
float QuintOutCurve(float t) { return Power(t - 1.0f, 5) + 1.0f; }
float SineInCurve(float t) { return std::sin((t - 1.0f) * kHalfPi) + 1.0f; }
float SineOutCurve(float t) { return std::sin(t * kHalfPi); }
// At t = 0 this gives 2^-10, about 0.001, not 0; the out curve likewise ends at about 0.999.
float ExpoInCurve(float t) { return std::exp2(10.0f * (t - 1.0f)); }
float ExpoOutCurve(float t) { return 1.0f - std::exp2(-10.0f * t); }
// Real only for t from -1 to 1, and the out curve for t from 0 to 2; beyond that the root of a
// negative number gives NaN.
float CircInCurve(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float CircOutCurve(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }

// Dips below 0 before rising: with s = 1.70158, t = 0.5 gives 0.25 * (1.35079 - 1.70158), about
// -0.088. The out form is its mirror and passes 1 by the same amount.
float BackInWith(float t, float s) { return t * t * ((s + 1.0f) * t - s); }
float BackOutWith(float t, float s) {
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}
// 2.70158 is kBackOvershoot + 1, so the two must change together.
float BackInCurve(float t) { return t * t * (2.70158f * t - kBackOvershoot); }
float BackOutCurve(float t) {
    const float u = t - 1.0f;
    return u * u * (2.70158f * u + kBackOvershoot) + 1.0f;
}

// Four parabolas of equal steepness that meet at height 1. At t = 4/11 the first gives 7.5625 *
// 16/121 = 1, and the second gives 0.25 + 0.75 = 1. Each u is measured from its arc's lowest
// point, so limits, centres and offsets depend on one another.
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
// The out curve turned around: t = 0.2 reads it at 0.8, which is 0.94, and gives 0.06.
float BounceInCurve(float t) { return 1.0f - BounceOutCurve(1.0f - t); }

// An elastic curve's constants, computed once per curve: amplitude, phase shift and
// angular frequency 2pi / p (multiplying by it spares a division per evaluation).
struct Elastic {
    float a;
    float s;
    float w;
};
Elastic MakeElastic(float a, float p) {
    // The shift makes a * sin(s * w) equal 1 for a >= 1, so the curves meet their end values.
    // Below 1 the arcsine of 1 / a has no real value, so a quarter period is used, the same shift
    // that a = 1 gives.
    return {a, a < 1.0f ? p / 4.0f : p / kTwoPi * Mathf::Asin(1.0f / a), kTwoPi / p};
}
float ElasticInWith(float t, const Elastic& e) {
    // The ends are returned exactly; with the table's constants the formula would give about
    // -0.0005 at t = 0.
    if (t == 0.0f || t == 1.0f) return t;
    const float u = t - 1.0f;
    return e.a * std::exp2(10.0f * u) * std::sin((u - e.s) * -e.w);
}
float ElasticOutWith(float t, const Elastic& e) {
    if (t == 0.0f || t == 1.0f) return t;
    return e.a * std::exp2(-10.0f * t) * std::sin((t - e.s) * e.w) + 1.0f;
}
// The table's curves: a = 1, p = 0.3, so s is 0.075.
const Elastic kElastic = MakeElastic(1.0f, 0.3f);
float ElasticInCurve(float t) { return ElasticInWith(t, kElastic); }
float ElasticOutCurve(float t) { return ElasticOutWith(t, kElastic); }

// NaN takes the second half, as the comparison fails.
template <class In, class Out>
float Combine(In in, Out out, float t) {
    // The midpoint belongs to the in curve. With the quadratic pair, t = 0.25 gives 0.25 * 0.5 =
    // 0.125 and t = 0.75 gives 0.75 * 0.5 + 0.5 = 0.875.
    if (t <= 0.5f) return in(2.0f * t) * 0.5f;
    return out(2.0f * t - 1.0f) * 0.5f + 0.5f;
}

// Taking the curves as template arguments yields a plain function per pair, so the table's in-out
// eases need no captured state and compare equal by address.
template <float (*In)(float), float (*Out)(float)>
float InOutCurve(float t) {
    return Combine(In, Out, t);
}

// One linear entry plus ten families of three; a new family must raise this, as the table is
// filled without bounds checks.
constexpr int kEntries = 31;

using Table = std::array<EaseFunction, kEntries>;

// The In, Out, InOut order is what GetEase's offsets 0, 1 and 2 rely on.
template <float (*In)(float), float (*Out)(float)>
void AddFamily(Table& table, int& next) {
    table[next++] = EaseFunction(In);
    table[next++] = EaseFunction(Out);
    table[next++] = EaseFunction(&InOutCurve<In, Out>);
}

// The local static is built once, even with concurrent first calls, and the references handed out
// stay valid until program exit.
const Table& Entries() {
    static const Table table = [] {
        Table t;
        int next = 0;
        t[next++] = EaseFunction(&LinearCurve);
        // The order of these calls sets the family numbers 1 to 10; moving one shifts the indices
        // used by the getters and GetEase.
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
    // Callers must test the result, since invoking the null ease throws.
    if (family < 1 || family > 10) return {};
    const int offset = mode == 0 ? 0 : mode == 1 ? 1 : 2;
    // Family 5 with mode 1 gives 1 + 4 * 3 + 1 = 14, the entry SineOut returns.
    return Entries()[1 + (family - 1) * 3 + offset];
}

float Easing::InOut(const EaseFunction& in, const EaseFunction& out, float t) {
    // Only the ease for t's half is invoked, so a null ease throws only when its half is reached.
    return Combine([&](float x) { return in(x); }, [&](float x) { return out(x); }, t);
}

EaseFunction Easing::BackIn(float s) {
    // Each call allocates a new callable, so two results with the same s are not equal; keep a
    // copy if the ease must be compared later.
    return EaseFunction::FromCallable([s](float t) { return BackInWith(t, s); });
}
EaseFunction Easing::BackOut(float s) {
    return EaseFunction::FromCallable([s](float t) { return BackOutWith(t, s); });
}
EaseFunction Easing::BackInOut(float s) {
    return EaseFunction::FromCallable(
        [s](float t) { return Combine([s](float x) { return BackInWith(x, s); }, [s](float x) { return BackOutWith(x, s); }, t); });
}
EaseFunction Easing::ElasticIn(float a, float p) {
    const Elastic e = MakeElastic(a, p);
    return EaseFunction::FromCallable([e](float t) { return ElasticInWith(t, e); });
}
EaseFunction Easing::ElasticOut(float a, float p) {
    const Elastic e = MakeElastic(a, p);
    return EaseFunction::FromCallable([e](float t) { return ElasticOutWith(t, e); });
}
EaseFunction Easing::ElasticInOut(float a, float p) {
    const Elastic e = MakeElastic(a, p);
    // The constants are captured by value because the ease outlives this call; the inner lambdas
    // may refer to them, as they finish within one evaluation.
    return EaseFunction::FromCallable([e](float t) {
        return Combine([&e](float x) { return ElasticInWith(x, e); }, [&e](float x) { return ElasticOutWith(x, e); }, t);
    });
}

} // namespace skarvel
