#pragma once
// engine::Delegate<Sig>: a callable with identity. It binds a member function
// to an engine object (Ref) or a plain object (weak_ptr), a lambda to an owner
// handle, or a free function. Two delegates are equal when they name the same
// function on the same target; comparing never touches the target, and a
// delegate whose target died does nothing when invoked.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/object/Ref.h"
#include "engine/lang/DelegateTarget.h"
#include "engine/lang/Exceptions.h"

namespace engine {

namespace detail {
template <class M>
struct MemberClass;
template <class C, class F>
struct MemberClass<F C::*> {
    using type = C;
};

// One distinct address per bound function: function identity without comparing code addresses.
template <auto Function>
struct FunctionTag {
    static constexpr char id = 0;
};

template <class T>
concept SharesFromThis = requires(T* object) { object->weak_from_this(); };
} // namespace detail

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    using Signature = R(A...);
    using Result = R;

    /// The null delegate; invoking it throws NullReferenceError.
    Delegate() noexcept = default;
    Delegate(const Delegate&) = default;
    Delegate& operator=(const Delegate&) = default;
    /// Leaves the source null (it must not keep pointing at a callable it no longer owns).
    Delegate(Delegate&& other) noexcept
        : invoke_(std::exchange(other.invoke_, nullptr)),
          function_(std::exchange(other.function_, nullptr)),
          object_(std::exchange(other.object_, nullptr)),
          callable_(std::move(other.callable_)),
          target_(std::exchange(other.target_, DelegateTarget{})) {}
    Delegate& operator=(Delegate&& other) noexcept {
        if (this != &other) {
            invoke_ = std::exchange(other.invoke_, nullptr);
            function_ = std::exchange(other.function_, nullptr);
            object_ = std::exchange(other.object_, nullptr);
            callable_ = std::move(other.callable_);
            target_ = std::exchange(other.target_, DelegateTarget{});
        }
        return *this;
    }

    /// A member function on an engine object, held by Ref.
    template <auto Method, class T>
    static Delegate Bind(const Ref<T>& target) {
        Delegate result = Member<Method>(static_cast<T*>(target.Get()));
        result.target_ = DelegateTarget::FromRef(target);
        return result;
    }

    /// A member function on a plain object, held weakly.
    template <auto Method, class T>
    static Delegate Bind(const std::weak_ptr<T>& target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return Bind<Method>(Ref<T>(target.lock()));
        } else {
            Delegate result = Member<Method>(target.lock().get());
            result.target_ = DelegateTarget::FromWeak(target);
            return result;
        }
    }

    /// A member function on a shared object: engine objects by Ref, plain objects weakly.
    template <auto Method, class T>
    static Delegate Bind(const std::shared_ptr<T>& target) {
        if constexpr (std::is_base_of_v<Object, T>)
            return Bind<Method>(Ref<T>(target));
        else
            return Bind<Method>(std::weak_ptr<T>(target));
    }

    /// A member function on `this`: an engine object, or a plain object shared from this.
    template <auto Method, class T>
    static Delegate Bind(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return Bind<Method>(Ref<T>(target));
        } else {
            static_assert(detail::SharesFromThis<T>, "a plain target must derive from enable_shared_from_this");
            if (!target) throw ArgumentNullError("target", "Delegate to an instance method cannot have null 'this'.");
            return Bind<Method>(std::weak_ptr<T>(target->weak_from_this()));
        }
    }

    /// A lambda that runs only while its engine-object owner lives.
    template <class T, class F>
    static Delegate FromLambda(const Ref<T>& owner, F&& function) {
        Delegate result = Callable(std::forward<F>(function));
        result.target_ = DelegateTarget::FromRef(owner);
        return result;
    }

    /// A lambda that runs only while its plain owner lives.
    template <class T, class F>
    static Delegate FromLambda(const std::weak_ptr<T>& owner, F&& function) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return FromLambda(Ref<T>(owner.lock()), std::forward<F>(function));
        } else {
            Delegate result = Callable(std::forward<F>(function));
            result.target_ = DelegateTarget::FromWeak(owner);
            return result;
        }
    }

    /// A lambda owned by a shared object: engine objects by Ref, plain objects weakly.
    template <class T, class F>
    static Delegate FromLambda(const std::shared_ptr<T>& owner, F&& function) {
        if constexpr (std::is_base_of_v<Object, T>)
            return FromLambda(Ref<T>(owner), std::forward<F>(function));
        else
            return FromLambda(std::weak_ptr<T>(owner), std::forward<F>(function));
    }

    /// A free or static function; equal to every delegate of the same function.
    template <auto Function>
    static Delegate FromFunction() {
        static_assert(std::is_invocable_r_v<R, decltype(Function), A...>, "function does not match the signature");
        Delegate result;
        result.invoke_ = &CallFunction<Function>;
        result.function_ = &detail::FunctionTag<Function>::id;
        return result;
    }

    /// A callable without owner; it equals only its own copies.
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate>)
    static Delegate FromFunction(F&& function) {
        return Callable(std::forward<F>(function));
    }

    /// Calls the function; the default R when the target is dead (the target stays alive during the call).
    R Invoke(A... args) const {
        // Without an owner there is nothing to keep alive: the common per-step case is this one call.
        if (invoke_ && target_.kind() == DelegateTarget::Kind::None) [[likely]]
            return invoke_(object_, std::forward<A>(args)...);
        return InvokeHeld(std::forward<A>(args)...);
    }
    /// Same as Invoke.
    R operator()(A... args) const { return Invoke(std::forward<A>(args)...); }
    /// Calls the function when the target lives (held for the call); false, without a call, once it
    /// died. One test of the target instead of IsAlive and Invoke's own.
    bool TryInvoke(A... args) const
        requires std::is_void_v<R>
    {
        if (!invoke_) return false;
        if (target_.kind() == DelegateTarget::Kind::None) {
            invoke_(object_, std::forward<A>(args)...);
            return true;
        }
        std::shared_ptr<void> hold;
        if (!target_.TryLock(hold)) return false;
        invoke_(object_, std::forward<A>(args)...);
        return true;
    }

    /// False for the null delegate and once the target died.
    bool IsAlive() const noexcept { return invoke_ && target_.IsAlive(); }
    /// False for the null delegate only.
    explicit operator bool() const noexcept { return invoke_ != nullptr; }
    /// What the delegate is bound to.
    const DelegateTarget& Target() const noexcept { return target_; }

    /// Same function on the same target; never dereferences the target.
    bool operator==(const Delegate& other) const noexcept {
        return function_ == other.function_ && target_ == other.target_;
    }

    /// Consistent with ==: function identity and the engine object's instance id.
    size_t GetHashCode() const noexcept {
        return std::hash<const void*>{}(function_) ^ (static_cast<size_t>(static_cast<uint32_t>(target_.InstanceId())) * 0x9E3779B97F4A7C15ull);
    }

private:
    using Invoker = R (*)(void* object, A&&... args);

    template <auto Method, class T>
    static Delegate Member(T* object) {
        using C = typename detail::MemberClass<decltype(Method)>::type;
        static_assert(std::is_member_function_pointer_v<decltype(Method)>, "Bind takes a member function");
        static_assert(std::is_convertible_v<T*, C*>, "the target is not of the member's class");
        static_assert(std::is_invocable_r_v<R, decltype(Method), C*, A...>, "member does not match the signature");
        Delegate result;
        result.invoke_ = &CallMember<Method>;
        result.function_ = &detail::FunctionTag<Method>::id;
        result.object_ = static_cast<void*>(static_cast<C*>(object));
        return result;
    }

    template <class F>
    static Delegate Callable(F&& function) {
        using Stored = std::decay_t<F>;
        static_assert(std::is_invocable_r_v<R, Stored&, A...>, "callable does not match the signature");
        Delegate result;
        auto callable = std::make_shared<Stored>(std::forward<F>(function));
        result.object_ = callable.get();
        result.function_ = callable.get();
        result.callable_ = std::move(callable);
        result.invoke_ = &CallCallable<Stored>;
        return result;
    }

    // The call with an owner: the owner is held for the call, and a dead one makes it a no-op.
    R InvokeHeld(A... args) const {
        if (!invoke_) throw NullReferenceError();
        std::shared_ptr<void> hold;
        if (!target_.TryLock(hold)) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return invoke_(object_, std::forward<A>(args)...);
    }

    template <auto Method>
    static R CallMember(void* object, A&&... args) {
        using C = typename detail::MemberClass<decltype(Method)>::type;
        return static_cast<R>(std::invoke(Method, static_cast<C*>(object), std::forward<A>(args)...));
    }

    template <auto Function>
    static R CallFunction(void*, A&&... args) {
        return static_cast<R>(std::invoke(Function, std::forward<A>(args)...));
    }

    template <class F>
    static R CallCallable(void* callable, A&&... args) {
        return static_cast<R>(std::invoke(*static_cast<F*>(callable), std::forward<A>(args)...));
    }

    Invoker invoke_ = nullptr;
    // The member's or function's tag, or the callable's own address.
    const void* function_ = nullptr;
    // The bound object (as the member's class) or the callable.
    void* object_ = nullptr;
    std::shared_ptr<void> callable_;
    DelegateTarget target_;
};

} // namespace engine

template <class Sig>
struct std::hash<engine::Delegate<Sig>> {
    size_t operator()(const engine::Delegate<Sig>& delegate) const noexcept { return delegate.GetHashCode(); }
};
