#pragma once
// The ease type: linear progress in, eased progress out. A plain function or a
// callable with captured parameters, called directly (eases run once per tween
// per step, so the call is kept to one branch and one indirect call). Entries of
// the easing table keep their identity; a null ease means "unset".

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/lang/Exceptions.h"

namespace skarvel {

class EaseFunction {
public:
    /// The null ease.
    EaseFunction() noexcept = default;
    EaseFunction(std::nullptr_t) noexcept {}
    /// A plain function; equal to every ease made from the same function.
    EaseFunction(float (*function)(float)) noexcept : function_(function) {}

    /// A callable with state (a capturing lambda); equal only to its own copies.
    template <class F>
        requires std::is_invocable_r_v<float, const std::decay_t<F>&, float>
    static EaseFunction FromCallable(F&& callable) {
        using Stored = std::decay_t<F>;
        EaseFunction ease;
        ease.callable_ = std::make_shared<const Stored>(std::forward<F>(callable));
        ease.thunk_ = [](const void* stored, float t) -> float { return (*static_cast<const Stored*>(stored))(t); };
        return ease;
    }

    /// The eased progress at t; NullReferenceError for the null ease.
    float operator()(float t) const {
        if (function_) return function_(t);
        if (thunk_) return thunk_(callable_.get(), t);
        throw engine::NullReferenceError();
    }
    /// Same as operator().
    float Invoke(float t) const { return (*this)(t); }

    /// False for the null ease.
    explicit operator bool() const noexcept { return function_ || thunk_; }
    /// Same function, or the same callable object.
    bool operator==(const EaseFunction& other) const noexcept {
        return function_ == other.function_ && callable_ == other.callable_;
    }

private:
    float (*function_)(float) = nullptr;
    float (*thunk_)(const void*, float) = nullptr;
    std::shared_ptr<const void> callable_;
};

} // namespace skarvel
