#pragma once
// Number-to-text by the managed runtime's rules for its standard numeric formats
// (invariant culture): the shared core of composite formatting and boxing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::detail {

/// The runtime's integer types; some formats depend on the width (X of a negative value).
enum class IntegerWidth : uint8_t { SByte, Byte, Int16, UInt16, Int32, UInt32, Int64, UInt64 };

/// The runtime integer type a C++ integer type stands for, by size and signedness.
template <class I>
constexpr IntegerWidth IntegerWidthOf() {
    static_assert(std::is_integral_v<I> && sizeof(I) <= 8);
    constexpr bool s = std::is_signed_v<I>;
    if constexpr (sizeof(I) == 1) return s ? IntegerWidth::SByte : IntegerWidth::Byte;
    else if constexpr (sizeof(I) == 2) return s ? IntegerWidth::Int16 : IntegerWidth::UInt16;
    else if constexpr (sizeof(I) == 4) return s ? IntegerWidth::Int32 : IntegerWidth::UInt32;
    else return s ? IntegerWidth::Int64 : IntegerWidth::UInt64;
}

/// The longest general form of an integer: a sign and 20 digits.
inline constexpr size_t kMaxIntegerText = 21;
/// Writes an integer's general form (sign and digits) at first; gives the end.
char* WriteInteger(char* first, uint64_t bits, IntegerWidth width) noexcept;
/// Appends an integer; bits holds the value sign-extended (signed widths) or zero-extended to 64 bits.
void AppendInteger(std::string& out, uint64_t bits, IntegerWidth width, std::string_view format);
/// Appends a float: 7 significant digits first, then the format's own rounding.
void AppendSingle(std::string& out, float value, std::string_view format);
/// Appends a double: 15 significant digits first, then the format's own rounding.
void AppendDouble(std::string& out, double value, std::string_view format);

} // namespace engine::detail
