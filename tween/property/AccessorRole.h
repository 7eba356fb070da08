#pragma once

#include <cstdint>

namespace skarvel {

/// The three accessor slots of a property tween.
enum class AccessorRole : int32_t {
    Getter = 1,
    Setter = 2,
    ValueMath = 4,
};

} // namespace skarvel
