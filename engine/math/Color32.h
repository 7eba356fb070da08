#pragma once
// An RGBA colour with byte channels, converting to and from Color as the engine does.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

struct Color32 {
    /// Red channel.
    uint8_t r = 0;
    /// Green channel.
    uint8_t g = 0;
    /// Blue channel.
    uint8_t b = 0;
    /// Alpha (opacity).
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    /// Each channel clamped to [0, 1], scaled by 255 and truncated.
    Color32(const Color& c);
    /// Each channel divided by 255.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    /// Linear interpolation with t clamped to [0, 1], truncated per channel.
    static Color32 Lerp(const Color32& a, const Color32& b, float t);
    /// Linear interpolation with t taken as is, truncated per channel.
    static Color32 LerpUnclamped(const Color32& a, const Color32& b, float t);

    /// "RGBA(r, g, b, a)" with the channels as integers.
    std::string ToString() const;
    /// Each channel in a numeric format such as "D3".
    std::string ToString(std::string_view format) const;
    /// Hash of the channels.
    int32_t GetHashCode() const {
        return static_cast<int32_t>(uint32_t{r} | uint32_t{g} << 8 | uint32_t{b} << 16 | uint32_t{a} << 24);
    }
    /// Channel equality.
    bool Equals(const Color32& other) const { return *this == other; }

    /// Exact channel equality.
    friend constexpr bool operator==(const Color32& x, const Color32& y) = default;
};

} // namespace engine
