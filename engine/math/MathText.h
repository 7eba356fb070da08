#pragma once
// Number-to-text for the math types' text forms, in one place so that it can follow the
// runtime's composite formatting once that is shared.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::detail {

/// A float in a standard numeric format: "" or "G[n]" (general), "F[n]" (fixed, 2 places by default).
std::string FloatText(float value, std::string_view format);

/// An integer in "" / "G" / "D[n]" (decimal, zero-padded) or "F[n]" (fixed).
std::string IntText(int32_t value, std::string_view format);

} // namespace engine::detail
