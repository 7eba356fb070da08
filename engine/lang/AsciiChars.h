#pragma once
// Number texts are read and written in the invariant culture: only the ASCII digits count,
// whatever the locale says.

namespace engine {

constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace engine
