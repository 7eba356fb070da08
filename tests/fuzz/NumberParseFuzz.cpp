// Number parsing of hostile text: TryParse and Parse agree, and a number that parses writes
// back (round-trip format) to a text that parses to the same value.

#include <cmath>

#include "engine/lang/Exceptions.h"
#include "engine/lang/Format.h"
#include "engine/lang/NumberParse.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using engine::NumberStyles;

constexpr NumberStyles kStyles[] = {NumberStyles::None,     NumberStyles::Integer, NumberStyles::Number,
                                    NumberStyles::Float,    NumberStyles::Any,     NumberStyles::AllowThousands,
                                    NumberStyles::HexNumber};

// The same value: NaN is NaN, and -0 is 0 (the runtime may write -0 as "0").
template <class T>
bool Same(T a, T b) {
    if constexpr (std::is_floating_point_v<T>) return a == b || (std::isnan(a) && std::isnan(b));
    else return a == b;
}

// TryParse runs first and its verdict is the reference: Parse must return the same value when it
// succeeded and throw a format or overflow error when it did not. Any other exception leaves the
// target as a failure.
template <class T, class TryParse, class Parse>
void Check(std::string_view text, NumberStyles style, TryParse tryParse, Parse parse, const char* type) {
    // Hexadecimal is for integers only (floating-point parsing refuses the style itself).
    if (std::is_floating_point_v<T> && HasFlag(style, NumberStyles::AllowHexSpecifier)) return;
    T value{};
    const bool parsed = tryParse(text, value, style);
    try {
        const T again = parse(text, style);
        // Testing parsed first also catches a Parse that returns a number where TryParse refused
        // the text.
        fuzz::Check(parsed && Same(again, value), std::string("Parse and TryParse differ for ") + type);
    } catch (const engine::FormatError&) {
        fuzz::Check(!parsed, std::string("Parse refused what TryParse took for ") + type);
    } catch (const engine::OverflowError&) {
        fuzz::Check(!parsed, std::string("Parse overflowed where TryParse took the text for ") + type);
    }
    if (!parsed) return;
    // Only floating-point types ask for "R"; integers are written in their default form.
    const std::string written = std::is_floating_point_v<T> ? engine::ToText(value, "R") : engine::ToText(value);
    T back{};
    // The input's own style is not used here, because the written text is decimal. With HexNumber,
    // "FF" parses to 255 and is written "255", which read as hexadecimal again would give 597.
    // Float is tried only when Any refuses the text.
    fuzz::Check(tryParse(written, back, NumberStyles::Any) || tryParse(written, back, NumberStyles::Float),
                std::string("the written ") + type + " '" + written + "' does not parse");
    fuzz::Check(Same(back, value), std::string("the written ") + type + " '" + written + "' parses to another value");
}

} // namespace

SKARVEL_FUZZ_TARGET(NumberParse) {
    fuzz::Input input(data, size);
    // The first byte selects the style, so 9 gives index 2, Number. Reordering or extending
    // kStyles changes the style that stored inputs run with.
    const NumberStyles style = kStyles[input.Byte() % std::size(kStyles)];
    const std::string_view text = input.Rest();
    // The same text and style go through all four types, whose ranges differ: 3000000000 overflows
    // Int32 but fits Int64.
    Check<int32_t>(text, style, [](auto t, auto& v, auto s) { return engine::TryParseInt32(t, v, s); },
                   [](auto t, auto s) { return engine::ParseInt32(t, s); }, "Int32");
    Check<int64_t>(text, style, [](auto t, auto& v, auto s) { return engine::TryParseInt64(t, v, s); },
                   [](auto t, auto s) { return engine::ParseInt64(t, s); }, "Int64");
    Check<float>(text, style, [](auto t, auto& v, auto s) { return engine::TryParseSingle(t, v, s); },
                 [](auto t, auto s) { return engine::ParseSingle(t, s); }, "Single");
    Check<double>(text, style, [](auto t, auto& v, auto s) { return engine::TryParseDouble(t, v, s); },
                  [](auto t, auto s) { return engine::ParseDouble(t, s); }, "Double");
}
