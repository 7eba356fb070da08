#pragma once
// Text to numbers by the runtime's rules in the invariant culture: '.' decimal
// point, ',' thousands separator, '+' and '-' signs, "Infinity", "-Infinity" and
// "NaN" for floating point, '¤' as the currency symbol.

#include <cstdint>
#include <string_view>

namespace engine {

/// Which parts a number text may have, with the runtime's flag values.
enum class NumberStyles : int32_t {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowLeadingSign = 4,
    AllowTrailingSign = 8,
    AllowParentheses = 16,
    AllowDecimalPoint = 32,
    AllowThousands = 64,
    AllowExponent = 128,
    AllowCurrencySymbol = 256,
    AllowHexSpecifier = 512,
    Integer = 7,
    HexNumber = 515,
    Number = 111,
    Float = 167,
    Currency = 383,
    Any = 511,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr NumberStyles operator&(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr NumberStyles operator~(NumberStyles a) { return static_cast<NumberStyles>(~static_cast<int32_t>(a)); }
/// True when every flag of flag is set in value.
constexpr bool HasFlag(NumberStyles value, NumberStyles flag) { return (value & flag) == flag; }

/// Parses text; throws FormatError when it is not a number of the style, OverflowError when
/// it does not fit (a non-zero fraction does not fit an integer), ArgumentError for an invalid style.
int32_t ParseInt32(std::string_view text, NumberStyles style = NumberStyles::Any);
int64_t ParseInt64(std::string_view text, NumberStyles style = NumberStyles::Any);
float ParseSingle(std::string_view text, NumberStyles style = NumberStyles::Any);
double ParseDouble(std::string_view text, NumberStyles style = NumberStyles::Any);

/// As the Parse forms, but false (and result 0) instead of a format or overflow error.
bool TryParseInt32(std::string_view text, int32_t& result, NumberStyles style = NumberStyles::Any);
bool TryParseInt64(std::string_view text, int64_t& result, NumberStyles style = NumberStyles::Any);
bool TryParseSingle(std::string_view text, float& result, NumberStyles style = NumberStyles::Any);
bool TryParseDouble(std::string_view text, double& result, NumberStyles style = NumberStyles::Any);

} // namespace engine
