#pragma once

#include <string>

#include "engine/lang/Box.h"

namespace skarvel {

/// Reads a tween's property.
template <class TTarget, class TValue>
class IPropertyGetter {
public:
    virtual ~IPropertyGetter() = default;
    /// The current value of the named property of target; state is the slot's per-tween data.
    virtual TValue Get(TTarget& target, const std::string& name, engine::Box& state) = 0;
};

} // namespace skarvel
