#pragma once

#include <cstdint>

#include "engine/scene/PropertyAttribute.h"

namespace skarvel {

/// Shows an integer field as a pair of numbers.
class IntPairAttribute : public engine::PropertyAttribute {
public:
    /// The pair (3, 1).
    IntPairAttribute() : IntPairAttribute(3, 1) {}
    /// The pair (first, 1).
    explicit IntPairAttribute(int32_t first_) : IntPairAttribute(first_, 1) {}
    /// Both numbers as given.
    IntPairAttribute(int32_t first_, int32_t second_) : first(first_), second(second_) {}

    int32_t first;   ///< the first number
    int32_t second;  ///< the second number
};

} // namespace skarvel
