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

/// One argument of a format without a box, for the duration of one call: an integer by its
/// bits (a plain item writes it without a call), anything else by its address and how to
/// append its text under a format item's format.
struct FormatArg {
    const void* address = nullptr;
    void (*append)(const FormatArg& arg, std::string& out, std::string_view format) = nullptr;
    uint64_t bits = 0;  ///< an integer sign-extended (signed widths) or zero-extended
    detail::IntegerWidth width{};
    bool integer = false;
};

namespace detail {
void AppendIntegerArg(const FormatArg& arg, std::string& out, std::string_view format);
} // namespace detail

/// Numbers and boxes append directly; anything else is boxed when its item is written, so
/// the text is always the boxed argument's.
template <class A>
FormatArg FormatArgOf(const A& arg) {
    if constexpr (detail::Integer<A>) {
        const auto held = static_cast<detail::BoxedInteger<A>>(arg);
        return {nullptr, &detail::AppendIntegerArg, static_cast<uint64_t>(held), detail::IntegerWidthOf<A>(), true};
    } else if constexpr (std::is_same_v<A, Box>) {
        return {&arg, [](const FormatArg& a, std::string& out, std::string_view format) {
                    static_cast<const Box*>(a.address)->AppendTo(out, format);
                }};
    } else if constexpr (std::is_same_v<A, float>) {
        return {&arg, [](const FormatArg& a, std::string& out, std::string_view format) {
                    detail::AppendSingle(out, *static_cast<const float*>(a.address), format);
                }};
    } else if constexpr (std::is_same_v<A, double>) {
        return {&arg, [](const FormatArg& a, std::string& out, std::string_view format) {
                    detail::AppendDouble(out, *static_cast<const double*>(a.address), format);
                }};
    } else {
        return {&arg, [](const FormatArg& a, std::string& out, std::string_view format) {
                    detail::ToBox(*static_cast<const A*>(a.address)).AppendTo(out, format);
                }};
    }
}

/// Replaces each format item with the text of its argument; throws FormatError for a
/// malformed format or an index beyond the arguments.
std::string Format(std::string_view format, std::span<const Box> args);
/// The same, appended to out (whose capacity a caller can reuse); out is left as it was
/// when the format is rejected.
void FormatTo(std::string& out, std::string_view format, std::span<const Box> args);
/// The same with unboxed arguments.
void FormatTo(std::string& out, std::string_view format, std::span<const FormatArg> args);

/// Boxes each argument; a single array or vector of Box is taken as the argument list.
template <class... A>
std::string Format(std::string_view format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return Format(format, std::span<const Box>());
    } else if constexpr (sizeof...(A) == 1 && (std::is_convertible_v<const A&, std::span<const Box>> && ...)) {
        return Format(format, std::span<const Box>(args...));
    } else {
        const FormatArg unboxed[] = {FormatArgOf(args)...};
        std::string out;
        FormatTo(out, format, std::span<const FormatArg>(unboxed));
        return out;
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
