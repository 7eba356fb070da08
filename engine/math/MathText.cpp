/*
 * Forwards the float and int formatters of the math types to one shared conversion.
 */
#include "engine/math/MathText.h"

#include "engine/lang/Format.h"

namespace engine::detail {

std::string FloatText(float value, std::string_view format) { return ToText(value, format); }

std::string IntText(int32_t value, std::string_view format) { return ToText(value, format); }

} // namespace engine::detail
