#pragma once
// An RGBA colour with float channels (nominally 0..1, more for HDR), "RGBA(r, g, b, a)" text form.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector4.h"

namespace engine {

struct Color {
    /// Red channel.
    float r = 0.0f;
    /// Green channel.
    float g = 0.0f;
    /// Blue channel.
    float b = 0.0f;
    /// Alpha (opacity).
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    /// An opaque colour.
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
    /// (x, y, z, w) as (r, g, b, a).
    constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    /// (r, g, b, a) as (x, y, z, w).
    constexpr operator Vector4() const { return {r, g, b, a}; }

    /// Channel by index (r, g, b, a); throws IndexOutOfRangeError otherwise.
    float& operator[](int index);
    /// Channel by index (r, g, b, a); throws IndexOutOfRangeError otherwise.
    float operator[](int index) const;

    /// Solid red.
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    /// Solid green.
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    /// Solid blue.
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    /// Solid white.
    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    /// Solid black.
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    /// The engine's yellow (1, 0.92, 0.016, 1).
    static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    /// Solid cyan.
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    /// Solid magenta.
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    /// Mid gray.
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    /// Mid grey (same as gray).
    static constexpr Color grey() { return gray(); }
    /// Fully transparent black.
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    /// Perceived brightness, 0.299 r + 0.587 g + 0.114 b.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    /// The colour taken as sRGB, converted to linear (alpha unchanged).
    Color linear() const;
    /// The colour taken as linear, converted to sRGB (alpha unchanged).
    Color gamma() const;
    /// The largest of r, g and b.
    float maxColorComponent() const;

    /// Linear interpolation with t clamped to [0, 1].
    static Color Lerp(const Color& a, const Color& b, float t);
    /// Linear interpolation with t taken as is.
    static Color LerpUnclamped(const Color& a, const Color& b, float t);
    /// Colour from hue, saturation and value in [0, 1]; hdr lets value exceed 1.
    static Color HSVToRGB(float H, float S, float V, bool hdr = true);
    /// Hue, saturation and value of a colour.
    static void RGBToHSV(const Color& rgbColor, float& H, float& S, float& V);

    /// "RGBA(r, g, b, a)" with three decimals.
    std::string ToString() const;
    /// Each channel in a numeric format such as "F1".
    std::string ToString(std::string_view format) const;
    /// Hash of the channels.
    int32_t GetHashCode() const { return Vector4(*this).GetHashCode(); }
    /// Exact channel equality (NaN equals NaN), as Equals compares.
    bool Equals(const Color& other) const { return Vector4(*this).Equals(other); }

    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(const Color& x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, const Color& x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator/(const Color& x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    Color& operator+=(const Color& y) { return *this = *this + y; }
    Color& operator-=(const Color& y) { return *this = *this - y; }
    Color& operator*=(const Color& y) { return *this = *this * y; }
    Color& operator*=(float d) { return *this = *this * d; }
    /// Approximate equality, as for Vector4.
    friend bool operator==(const Color& x, const Color& y) { return Vector4(x) == Vector4(y); }
};

} // namespace engine
