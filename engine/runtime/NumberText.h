#pragma once
// Number-to-text by the managed runtime's rules for its standard numeric formats
// (invariant culture): the shared core of composite formatting and boxing.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::detail {

/// The runtime's integer types; some formats depend on the width (X of a negative value).
enum class IntegerWidth : uint8_t { SByte, Byte, Int16, UInt16, Int32, UInt32, Int64, UInt64 };

/// Appends an integer; bits holds the value sign-extended (signed widths) or zero-extended to 64 bits.
void AppendInteger(std::string& out, uint64_t bits, IntegerWidth width, std::string_view format);
/// Appends a float: 7 significant digits first, then the format's own rounding.
void AppendSingle(std::string& out, float value, std::string_view format);
/// Appends a double: 15 significant digits first, then the format's own rounding.
void AppendDouble(std::string& out, double value, std::string_view format);

} // namespace engine::detail
