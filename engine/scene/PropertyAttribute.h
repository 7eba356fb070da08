#pragma once

#include <cstdint>

namespace engine {

/// Base of the attributes that tell the editing tools how to show a field.
class PropertyAttribute {
public:
    virtual ~PropertyAttribute() = default;
    /// Drawing order among a field's attributes.
    int32_t order = 0;

protected:
    PropertyAttribute() = default;
};

} // namespace engine
