// Composite formatting with a fuzzed format string: it either formats or throws the format
// error, the same through every entry point; text with its braces doubled formats to itself.

#include <array>
#include <limits>
#include <string>

#include "engine/lang/Box.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/Format.h"
#include "engine/math/Vector3.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// Built once and kept for the whole run, so spans over it stay valid. A format item picks its
// value by position, so reordering the entries changes what stored inputs exercise.
const std::array<engine::Box, 8>& Arguments() {
    static const std::array<engine::Box, 8> args = {
        engine::Box(int32_t{-42}),
        engine::Box(3.14159),
        engine::Box(std::string("text")),
        engine::Box(std::numeric_limits<float>::quiet_NaN()),
        engine::Box(std::numeric_limits<int64_t>::min()),
        engine::Box(uint8_t{255}),
        engine::Box(engine::Vector3(1.5f, -2.0f, 1e30f)),
        engine::Box(),
    };
    return args;
}

// Turns "a{b" into "a{{b", which formatting reads as a literal brace.
std::string DoubleBraces(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        escaped += c;
        if (c == '{' || c == '}') escaped += c;
    }
    return escaped;
}

} // namespace

SKARVEL_FUZZ_TARGET(Format) {
    fuzz::Input input(data, size);
    // Gives 0 to 8 arguments (a byte of 17 gives 8), so an item's index can lie past the end of
    // the span.
    const std::size_t count = input.Byte() % (Arguments().size() + 1);
    const std::string_view format = input.Rest();
    const std::span<const engine::Box> args(Arguments().data(), count);

    std::optional<std::string> formatted;
    try {
        formatted = engine::Format(format, args);
    } catch (const engine::FormatError&) {
    }
    // The text already there must survive, which shows that FormatTo appends.
    std::string appended = "prefix";
    try {
        engine::FormatTo(appended, format, args);
        fuzz::Check(formatted && appended == "prefix" + *formatted, "FormatTo differs from Format");
    } catch (const engine::FormatError&) {
        fuzz::Check(!formatted, "FormatTo refused what Format took");
    }
    // This call stands outside any try block, so a FormatError here fails the input.
    fuzz::Check(engine::Format(DoubleBraces(format), args) == format, "text with doubled braces changed");
}
