#pragma once

#include <string>

#include "engine/runtime/Box.h"

namespace skarvel {

/// Writes a tween's property.
template <class TTarget, class TValue>
class IPropertySetter {
public:
    virtual ~IPropertySetter() = default;
    /// Writes value to the named property of target; state is the slot's per-tween data.
    virtual void Set(TTarget& target, const std::string& name, const TValue& value, engine::Box& state) = 0;
};

} // namespace skarvel
