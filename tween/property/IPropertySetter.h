#pragma once

#include <string>

#include "engine/lang/Box.h"
#include "tween/property/AccessorPair.h"

namespace skarvel {

/// Writes a tween's property.
template <class TTarget, class TValue>
class IPropertySetter {
public:
    virtual ~IPropertySetter() = default;
    /// Writes value to the named property of target; state is the slot's per-tween data.
    virtual void Set(TTarget& target, const std::string& name, const TValue& value, engine::Box& state) = 0;
    /// The delegate Set only forwards to, for a tween to call directly on every step; null when Set does more.
    /// It must stay valid while the slot holds this state.
    virtual const ValueSetter<TTarget, TValue>* DirectSetter(engine::Box& state) {
        (void)state;
        return nullptr;
    }
};

} // namespace skarvel
