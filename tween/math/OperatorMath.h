#pragma once
// Value math through a value type's own +, - and *float operators, for types no
// math is registered for. Attached only on request; registered math still wins.

#include <concepts>
#include <memory>
#include <optional>
#include <string>

#include "tween/math/IValueMath.h"
#include "tween/math/ValueMathRegistry.h"
#include "tween/property/IAccessorCheck.h"

namespace skarvel {

/// A value type with addition, subtraction and scaling by a float, each giving the type back.
template <class T>
concept HasValueOperators = requires(const T& a, const T& b, float t) {
    { a + b } -> std::convertible_to<T>;
    { a - b } -> std::convertible_to<T>;
    { a * t } -> std::convertible_to<T>;
};

template <class T>
class OperatorMath final : public IAccessorCheck, public IValueMath<T> {
public:
    /// The three operator handles a tween's state holds.
    struct Operators {
        /// a + b.
        T (*addition)(const T& a, const T& b) = nullptr;
        /// a - b.
        T (*subtraction)(const T& a, const T& b) = nullptr;
        /// a * t.
        T (*scale)(const T& a, float t) = nullptr;
    };

    /// The shared, stateless instance.
    static const std::shared_ptr<OperatorMath>& Instance() {
        static const std::shared_ptr<OperatorMath> instance = std::make_shared<OperatorMath>();
        return instance;
    }

    /// The type's operators; all null when it lacks any of the three.
    static Operators FindOperators() {
        if constexpr (HasValueOperators<T>) {
            return Operators{[](const T& a, const T& b) -> T { return a + b; },
                             [](const T& a, const T& b) -> T { return a - b; },
                             [](const T& a, float t) -> T { return a * t; }};
        } else {
            return Operators{};
        }
    }

    /// Registered or delegate math first (attached as overridable); else the operators; false when T lacks one.
    template <class TTarget>
    static bool TryAttach(PropertyTween<TTarget, T>* tween, bool overridable) {
        if (!tween) return false;
        if (ValueMathRegistry::TryAttach(tween, true)) return true;
        const Operators operators = FindOperators();
        if (!operators.addition || !operators.subtraction || !operators.scale) return false;
        tween->SetAccessor(Instance(), overridable, engine::Box::FromValue(operators));
        return true;
    }

    /// Always ready.
    std::optional<std::string> Check(ITweenItem&, AccessorRole, engine::Box&) override { return std::nullopt; }
    /// subtraction(to, from).
    T Difference(const T& from, const T& to, engine::Box& state) override { return Of(state).subtraction(to, from); }
    /// addition(value, delta).
    T Add(const T& value, const T& delta, engine::Box& state) override { return Of(state).addition(value, delta); }
    /// addition(from, scale(delta, t)).
    T Interpolate(const T& from, const T&, const T& delta, engine::Box& state, float t) override {
        const Operators operators = Of(state);
        return operators.addition(from, operators.scale(delta, t));
    }

private:
    static Operators Of(const engine::Box& state) { return state.As<Operators>(); }
};

} // namespace skarvel
