#pragma once
// The easing library: linear and ten curve families in three modes each, a lookup
// by (family, mode), and factories for back and elastic curves with parameters.

#include <cstdint>

#include "tween/ease/EaseFunction.h"

namespace skarvel {

class Easing {
public:
    /// t unchanged.
    static const EaseFunction& Linear();
    /// Quadratic curves.
    static const EaseFunction& QuadIn();
    static const EaseFunction& QuadOut();
    static const EaseFunction& QuadInOut();
    /// Cubic curves.
    static const EaseFunction& CubicIn();
    static const EaseFunction& CubicOut();
    static const EaseFunction& CubicInOut();
    /// Quartic curves.
    static const EaseFunction& QuartIn();
    static const EaseFunction& QuartOut();
    static const EaseFunction& QuartInOut();
    /// Quintic curves.
    static const EaseFunction& QuintIn();
    static const EaseFunction& QuintOut();
    static const EaseFunction& QuintInOut();
    /// Sine curves.
    static const EaseFunction& SineIn();
    static const EaseFunction& SineOut();
    static const EaseFunction& SineInOut();
    /// Exponential curves (no special case at the ends).
    static const EaseFunction& ExpoIn();
    static const EaseFunction& ExpoOut();
    static const EaseFunction& ExpoInOut();
    /// Circular curves.
    static const EaseFunction& CircIn();
    static const EaseFunction& CircOut();
    static const EaseFunction& CircInOut();
    /// Back curves with overshoot 1.70158.
    static const EaseFunction& BackIn();
    static const EaseFunction& BackOut();
    static const EaseFunction& BackInOut();
    /// Bounce curves.
    static const EaseFunction& BounceIn();
    static const EaseFunction& BounceOut();
    static const EaseFunction& BounceInOut();
    /// Elastic curves with amplitude 1 and period 0.3.
    static const EaseFunction& ElasticIn();
    static const EaseFunction& ElasticOut();
    static const EaseFunction& ElasticInOut();

    /// The table entry of a family (0 linear, 1..10) and mode (0 In, 1 Out, other InOut); null for another family.
    static EaseFunction GetEase(int32_t family, int32_t mode);
    /// The in curve on the first half of t, the out curve on the second, each scaled into its half.
    static float InOut(const EaseFunction& in, const EaseFunction& out, float t);

    /// A new back In curve with overshoot s.
    static EaseFunction BackIn(float s);
    /// A new back Out curve with overshoot s.
    static EaseFunction BackOut(float s);
    /// A new back InOut curve with overshoot s.
    static EaseFunction BackInOut(float s);
    /// A new elastic In curve with amplitude a and period p.
    static EaseFunction ElasticIn(float a, float p);
    /// A new elastic Out curve with amplitude a and period p.
    static EaseFunction ElasticOut(float a, float p);
    /// A new elastic InOut curve with amplitude a and period p.
    static EaseFunction ElasticInOut(float a, float p);
};

} // namespace skarvel
