/*
 * Defines the regex options as combinable bit flags, with the operators a scoped enum lacks and a
 * test for set bits.
 */
#pragma once
// Options of a regular expression, with the runtime's values.

#include <cstdint>

namespace engine {

// Each option but None is a single bit, so a combination stays unambiguous: IgnoreCase | Multiline
// is 3. The value 128 has no name here.
enum class RegexOptions : int32_t {
    None = 0,
    IgnoreCase = 1,
    Multiline = 2,
    ExplicitCapture = 4,
    Compiled = 8,
    Singleline = 16,
    IgnorePatternWhitespace = 32,
    RightToLeft = 64,
    ECMAScript = 256,
    CultureInvariant = 512,
};

constexpr RegexOptions operator|(RegexOptions a, RegexOptions b) noexcept {
    return static_cast<RegexOptions>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr RegexOptions operator&(RegexOptions a, RegexOptions b) noexcept {
    return static_cast<RegexOptions>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
// Inverts all 32 bits, unnamed ones included, so the result is useful as a mask: options &
// ~Compiled clears just bit 8.
constexpr RegexOptions operator~(RegexOptions a) noexcept {
    return static_cast<RegexOptions>(~static_cast<int32_t>(a));
}
constexpr RegexOptions& operator|=(RegexOptions& a, RegexOptions b) noexcept { return a = a | b; }
constexpr RegexOptions& operator&=(RegexOptions& a, RegexOptions b) noexcept { return a = a & b; }

/// True when every bit of flag is set in value.
constexpr bool HasFlag(RegexOptions value, RegexOptions flag) noexcept { return (value & flag) == flag; }

} // namespace engine
