#pragma once

#include "engine/lang/Delegate.h"

namespace skarvel {

/// Reads a property of a target.
template <class TTarget, class TValue>
using ValueGetter = engine::Delegate<TValue(TTarget& target)>;
/// Writes a property of a target.
template <class TTarget, class TValue>
using ValueSetter = engine::Delegate<void(TTarget& target, const TValue& value)>;

/// A registered getter and setter; either may be null.
template <class TTarget, class TValue>
struct AccessorPair {
    /// Reads the property.
    ValueGetter<TTarget, TValue> getter;
    /// Writes the property.
    ValueSetter<TTarget, TValue> setter;
};

} // namespace skarvel
