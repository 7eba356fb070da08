#pragma once
// Composite formatting by the managed runtime's rules: "{index[,alignment][:format]}",
// doubled braces as literals, the standard numeric formats in the invariant culture.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/lang/Box.h"

namespace engine {

namespace detail {
template <class A>
Box ToBox(const A& arg) {
    if constexpr (std::is_constructible_v<Box, const A&>) return Box(arg);
    else return Box::FromValue(arg);
}
} // namespace detail

/// Replaces each format item with the text of its argument; throws FormatError for a
/// malformed format or an index beyond the arguments.
std::string Format(std::string_view format, std::span<const Box> args);
/// The same, appended to out (whose capacity a caller can reuse); out is left as it was
/// when the format is rejected.
void FormatTo(std::string& out, std::string_view format, std::span<const Box> args);

/// Boxes each argument; a single array or vector of Box is taken as the argument list.
template <class... A>
std::string Format(std::string_view format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return Format(format, std::span<const Box>());
    } else if constexpr (sizeof...(A) == 1 && (std::is_convertible_v<const A&, std::span<const Box>> && ...)) {
        return Format(format, std::span<const Box>(args...));
    } else {
        const Box boxes[] = {detail::ToBox(args)...};
        return Format(format, std::span<const Box>(boxes));
    }
}

/// One number under a standard numeric format ("" is the general form G).
std::string ToText(float value, std::string_view numericFormat = {});
std::string ToText(double value, std::string_view numericFormat = {});
/// Integers format by their width: ToText(int32_t{-1}, "X") is "FFFFFFFF".
std::string ToText(int32_t value, std::string_view numericFormat = {});
std::string ToText(uint32_t value, std::string_view numericFormat = {});
std::string ToText(int64_t value, std::string_view numericFormat = {});
std::string ToText(uint64_t value, std::string_view numericFormat = {});

} // namespace engine
