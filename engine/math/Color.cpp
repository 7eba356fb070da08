/*
 * Implements float colour operations: channel access, colour space conversion, blending, HSV
 * conversion and text. Alpha stays outside the colour maths: the linear and gamma conversions copy
 * it, RGBToHSV ignores it and HSVToRGB sets it to 1. The closing block registers the struct, its
 * four channels and its four-float constructor with the reflection system.
 */
#include "engine/math/Color.h"

#include "engine/reflection/Registration.h"

#include <cmath>

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"
#include "engine/lang/Exceptions.h"

namespace engine {

float& Color::operator[](int index) {
    switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    // The engine's message, its wording kept as is.
    default: throw IndexOutOfRangeError("Invalid Vector3 index!");
    }
}

// Casting const away lets both overloads share one switch; the channel is only read here and
// returned by value.
float Color::operator[](int index) const { return const_cast<Color&>(*this)[index]; }

Color Color::linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

float Color::maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    // A t outside [0, 1] extrapolates: from 0.2 to 0.4 with t = 2 gives 0.6.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Color::HSVToRGB(float H, float S, float V, bool hdr) {
    if (S == 0.0f) return {V, V, V, 1.0f};
    const float scaled = H * 6.0f;
    const float sector = Mathf::Floor(scaled);
    // Position within the sector, 0 to 1; q falls and t rises along it, while p is the lowest
    // channel.
    const float f = scaled - sector;
    const float p = V * (1.0f - S);
    const float q = V * (1.0f - S * f);
    const float t = V * (1.0f - S * (1.0f - f));
    Color c;
    // The double fmod wraps any finite hue into sectors 0 to 5, negatives included. Hue 1 gives
    // sector 6, which wraps to 0 (red), and hue 0.5 gives sector 3, which at full saturation and
    // value is cyan (0, 1, 1).
    switch (static_cast<int>(std::fmod(std::fmod(sector, 6.0f) + 6.0f, 6.0f))) {
    case 0: c = {V, t, p, 1.0f}; break;
    case 1: c = {q, V, p, 1.0f}; break;
    case 2: c = {p, V, t, 1.0f}; break;
    case 3: c = {p, q, V, 1.0f}; break;
    case 4: c = {t, p, V, 1.0f}; break;
    default: c = {V, p, q, 1.0f}; break;
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

void Color::RGBToHSV(const Color& rgbColor, float& H, float& S, float& V) {
    const float max = rgbColor.maxColorComponent();
    const float min = Mathf::Min(Mathf::Min(rgbColor.r, rgbColor.g), rgbColor.b);
    const float range = max - min;
    V = max;
    // All channels are equal, so hue has no meaning; returning here also avoids dividing by a zero
    // range.
    if (range <= 0.0f) {
        H = 0.0f;
        S = 0.0f;
        return;
    }
    S = max > 0.0f ? range / max : 0.0f;
    float sixths;
    // The largest channel picks the base (0 red, 2 green, 4 blue) and the other two shift it by at
    // most 1. On a tie red wins over green, and green over blue.
    if (rgbColor.r == max) {
        sixths = (rgbColor.g - rgbColor.b) / range;
    } else if (rgbColor.g == max) {
        sixths = 2.0f + (rgbColor.b - rgbColor.r) / range;
    } else {
        sixths = 4.0f + (rgbColor.r - rgbColor.g) / range;
    }
    H = sixths / 6.0f;
    // Only the red case can go negative: (1, 0, 0.5) gives -0.5 sixths, or -0.083, which wraps to
    // about 0.917.
    if (H < 0.0f) H += 1.0f;
}

std::string Color::ToString() const { return ToString("F3"); }

std::string Color::ToString(std::string_view format) const {
    return "RGBA(" + detail::FloatText(r, format) + ", " + detail::FloatText(g, format) + ", " +
           detail::FloatText(b, format) + ", " + detail::FloatText(a, format) + ")";
}

} // namespace engine

ENGINE_REGISTRATION {
    using engine::Color;
    engine::Registration::Struct<Color>("engine.Color")
        .Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a)
        .Constructor<float, float, float, float>();
}
