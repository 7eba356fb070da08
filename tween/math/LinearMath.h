#pragma once
// Straight-line arithmetic on the engine's value types: delta = to - from,
// value at t = from + delta * t, t not clamped, every channel alike.

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/lang/Convert.h"
#include "tween/math/IValueMath.h"
#include "tween/property/IAccessorCheck.h"

namespace skarvel {

/// Value types the straight-line formula applies to.
template <class T>
concept LinearValue = std::is_same_v<T, int32_t> || std::is_same_v<T, double> ||
                      requires(const T& value, float t) {
                          { value + value * t } -> std::convertible_to<T>;
                      };

/// from + delta * t, unclamped; integers truncate toward zero.
template <LinearValue T>
T LinearInterpolate(const T& from, const T& delta, float t) {
    if constexpr (std::is_same_v<T, int32_t>)
        return engine::Convert::TruncToInt32(static_cast<float>(from) + static_cast<float>(delta) * t);
    else if constexpr (std::is_same_v<T, double>)
        return from + delta * static_cast<double>(t);
    else
        return from + delta * t;
}

template <class T>
class LinearMath final : public IAccessorCheck, public IValueMath<T> {
public:
    /// The shared, stateless instance.
    static const std::shared_ptr<LinearMath>& Instance() {
        static const std::shared_ptr<LinearMath> instance = std::make_shared<LinearMath>();
        return instance;
    }

    /// Always ready.
    std::optional<std::string> Check(ITweenItem&, AccessorRole, engine::Box&) override { return std::nullopt; }
    /// to - from.
    T Difference(const T& from, const T& to, engine::Box&) override { return to - from; }
    /// value + delta.
    T Add(const T& value, const T& delta, engine::Box&) override { return value + delta; }
    /// from + delta * t; `to` is not read. Integers truncate toward zero.
    T Interpolate(const T& from, const T&, const T& delta, engine::Box&, float t) override {
        return LinearInterpolate(from, delta, t);
    }
    bool IsLinear() const noexcept override { return true; }
};

/// Linear float arithmetic (registered by default).
using FloatMath = LinearMath<float>;
/// Linear Vector2 arithmetic (registered with the defaults).
using Vector2Math = LinearMath<engine::Vector2>;
/// Linear Vector3 arithmetic (registered with the defaults).
using Vector3Math = LinearMath<engine::Vector3>;
/// Linear Vector4 arithmetic (registered with the defaults).
using Vector4Math = LinearMath<engine::Vector4>;
/// Linear Color arithmetic on all four channels, unclamped (registered with the defaults).
using ColorMath = LinearMath<engine::Color>;
/// Linear double arithmetic; not registered.
using DoubleMath = LinearMath<double>;
/// Linear int arithmetic, truncating toward zero; not registered.
using IntMath = LinearMath<int32_t>;

} // namespace skarvel
