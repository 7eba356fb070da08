#pragma once
// Builds property tweens without adding them anywhere: the tween is Ready, has
// no parent and runs only once a group adds it. Without a duration the tween
// inherits one from the group it joins.

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "tween/property/PropertyTween.h"

namespace skarvel {

class TweenFactory {
public:
    template <class TTarget, class TValue>
    using TweenPtr = std::shared_ptr<PropertyTween<TTarget, TValue>>;

    /// From the current value to `to`, duration inherited.
    template <class TTarget, class TValue>
    static TweenPtr<TTarget, TValue> To(TargetHandle<TTarget> target, const std::optional<std::string>& id, TValue to) {
        return To<TTarget, TValue>(std::move(target), id, kInherit, std::move(to));
    }
    /// From the current value to `to` over duration seconds.
    template <class TTarget, class TValue>
    static TweenPtr<TTarget, TValue> To(TargetHandle<TTarget> target, const std::optional<std::string>& id,
                                        float duration, TValue to) {
        return PropertyTween<TTarget, TValue>::Create(TweenMode::To, std::move(target), id, duration, TValue{},
                                                      std::move(to), TValue{}, nullptr);
    }
    /// From `from` to the current value, duration inherited.
    template <class TTarget, class TValue>
    static TweenPtr<TTarget, TValue> From(TargetHandle<TTarget> target, const std::optional<std::string>& id,
                                          TValue from) {
        return From<TTarget, TValue>(std::move(target), id, kInherit, std::move(from));
    }
    /// From `from` to the current value over duration seconds.
    template <class TTarget, class TValue>
    static TweenPtr<TTarget, TValue> From(TargetHandle<TTarget> target, const std::optional<std::string>& id,
                                          float duration, TValue from) {
        return PropertyTween<TTarget, TValue>::Create(TweenMode::From, std::move(target), id, duration,
                                                      std::move(from), TValue{}, TValue{}, nullptr);
    }
    /// From `from` to `to`, duration inherited.
    template <class TTarget, class TValue>
    static TweenPtr<TTarget, TValue> FromTo(TargetHandle<TTarget> target, const std::optional<std::string>& id,
                                            TValue from, TValue to) {
        return FromTo<TTarget, TValue>(std::move(target), id, kInherit, std::move(from), std::move(to));
    }
    /// From `from` to `to` over duration seconds.
    template <class TTarget, class TValue>
    static TweenPtr<TTarget, TValue> FromTo(TargetHandle<TTarget> target, const std::optional<std::string>& id,
                                            float duration, TValue from, TValue to) {
        return PropertyTween<TTarget, TValue>::Create(TweenMode::FromTo, std::move(target), id, duration,
                                                      std::move(from), std::move(to), TValue{}, nullptr);
    }
    /// From the current value by delta, duration inherited.
    template <class TTarget, class TValue>
    static TweenPtr<TTarget, TValue> By(TargetHandle<TTarget> target, const std::optional<std::string>& id,
                                        TValue delta) {
        return By<TTarget, TValue>(std::move(target), id, kInherit, std::move(delta));
    }
    /// From the current value by delta over duration seconds.
    template <class TTarget, class TValue>
    static TweenPtr<TTarget, TValue> By(TargetHandle<TTarget> target, const std::optional<std::string>& id,
                                        float duration, TValue delta) {
        return PropertyTween<TTarget, TValue>::Create(TweenMode::By, std::move(target), id, duration, TValue{},
                                                      TValue{}, std::move(delta), nullptr);
    }

private:
    static constexpr float kInherit = std::numeric_limits<float>::quiet_NaN();
};

/// The target type behind a handle (Ref<T> or shared_ptr<T>); void for anything else.
template <class H>
struct HandleTarget {
    using Type = void;
};
template <class T>
struct HandleTarget<engine::Ref<T>> {
    using Type = T;
};
template <class T>
struct HandleTarget<std::shared_ptr<T>> {
    using Type = T;
};

template <class TValue, class H>
std::shared_ptr<PropertyTween<typename HandleTarget<H>::Type, TValue>>
TweenPool::Tween(const H& target, const std::optional<std::string>& id, float duration, TValue end) {
    return TweenFactory::To<typename HandleTarget<H>::Type, TValue>(target, id, duration, std::move(end));
}

} // namespace skarvel
