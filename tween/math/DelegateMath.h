#pragma once
// Value math through the caller-supplied callables held in the slot state.

#include <memory>
#include <optional>
#include <string>

#include "tween/math/IValueMath.h"
#include "tween/math/ValueMathDelegates.h"
#include "tween/property/IAccessorCheck.h"
#include "tween/property/SlotState.h"

namespace skarvel {

template <class TTarget, class TValue>
class DelegateMath final : public IAccessorCheck, public IValueMath<TValue> {
public:
    /// The shared, stateless instance; the callables live in each tween's state.
    static const std::shared_ptr<DelegateMath>& Instance() {
        static const std::shared_ptr<DelegateMath> instance = std::make_shared<DelegateMath>();
        return instance;
    }

    /// Always ready.
    std::optional<std::string> Check(ITweenItem&, AccessorRole, engine::Box&) override { return std::nullopt; }
    /// The state's difference callable.
    TValue Difference(const TValue& from, const TValue& to, engine::Box& state) override {
        return Delegates(state).difference(from, to);
    }
    /// The state's add callable.
    TValue Add(const TValue& value, const TValue& delta, engine::Box& state) override {
        return Delegates(state).add(value, delta);
    }
    /// The state's interpolate callable, t passed through.
    TValue Interpolate(const TValue& from, const TValue& to, const TValue& delta, engine::Box& state,
                       float t) override {
        return Delegates(state).interpolate(from, to, delta, t);
    }

private:
    static const ValueMathDelegates<TValue>& Delegates(const engine::Box& state) {
        return SlotStateValue<ValueMathDelegates<TValue>>(state);
    }
};

} // namespace skarvel
