#pragma once

#include "engine/lang/Box.h"

namespace skarvel {

/// The arithmetic a property tween does on its values; state is the slot's per-tween data.
template <class TValue>
class IValueMath {
public:
    virtual ~IValueMath() = default;
    /// The delta that leads from `from` to `to`.
    virtual TValue Difference(const TValue& from, const TValue& to, engine::Box& state) = 0;
    /// The value reached from `value` by `delta`.
    virtual TValue Add(const TValue& value, const TValue& delta, engine::Box& state) = 0;
    /// The value at progress t (not clamped here; overshooting eases go past the ends).
    virtual TValue Interpolate(const TValue& from, const TValue& to, const TValue& delta, engine::Box& state,
                               float t) = 0;
    /// True when Interpolate is LinearInterpolate and reads no state, so a tween may compute it inline.
    virtual bool IsLinear() const noexcept { return false; }
};

} // namespace skarvel
