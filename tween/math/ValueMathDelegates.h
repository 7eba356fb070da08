#pragma once

#include "engine/lang/Delegate.h"

namespace skarvel {

/// The delta that leads from `from` to `to`.
template <class T>
using DifferenceFunction = engine::Delegate<T(const T& from, const T& to)>;
/// The value reached from `value` by `delta`.
template <class T>
using AddFunction = engine::Delegate<T(const T& value, const T& delta)>;
/// The value at progress t.
template <class T>
using InterpolateFunction = engine::Delegate<T(const T& from, const T& to, const T& delta, float t)>;

/// Caller-supplied arithmetic for a value type; usable only when all three are set.
template <class T>
struct ValueMathDelegates {
    /// Difference callable.
    DifferenceFunction<T> difference;
    /// Add callable.
    AddFunction<T> add;
    /// Interpolate callable.
    InterpolateFunction<T> interpolate;

    /// True when all three callables are set.
    bool IsComplete() const noexcept { return difference && add && interpolate; }
};

} // namespace skarvel
