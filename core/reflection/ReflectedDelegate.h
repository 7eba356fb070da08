#pragma once
// Typed delegates over registered methods found by name. A delegate type is an
// engine::Delegate<R(A...)>; its call signature gives the exact parameter types a
// method must have. The delegate holds its target as the engine holds delegate
// targets: an engine object by Ref, a plain object weakly, so it never keeps its
// target alive and does nothing once the target is gone.

#include <array>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/Object.h"
#include "engine/reflection/MethodInfo.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/lang/Box.h"
#include "engine/lang/Delegate.h"
#include "engine/lang/Type.h"

namespace skarvel::reflection {

/// The call signature of a delegate type; IsDelegate is false for other types.
template <class D>
struct DelegateSignature {
    static constexpr bool IsDelegate = false;
};
template <class R, class... A>
struct DelegateSignature<engine::Delegate<R(A...)>> {
    static constexpr bool IsDelegate = true;
    using Result = R;
    /// The parameter types a bound method must have, in order.
    static std::vector<engine::Type> ParameterTypes() { return {engine::Type::Of<std::remove_cvref_t<A>>()...}; }
};

/// A boxed result as T: the box itself for Box, else the runtime's unboxing (InvalidCastError on a mismatch).
template <class T>
T CastTo(const engine::Box& value) {
    if constexpr (std::is_same_v<T, engine::Box>) return value;
    else return value.As<T>();
}

/// Whether the method has exactly these parameter types.
inline bool HasParameters(const engine::MethodInfo& method, const std::vector<engine::Type>& parameters) {
    return method.ParameterTypes() == parameters;
}

/// The instance a delegate calls into, held without keeping it alive.
class WeakInstance {
public:
    /// Holds an engine object by Ref, a plain object weakly through its registered type.
    WeakInstance(const engine::Box& target, const engine::TypeInfo& runtimeType) {
        if (target.Is<engine::Object>()) {
            object_ = target.As<engine::Ref<engine::Object>>();
        } else {
            type_ = &runtimeType;
            plain_ = runtimeType.InstancePointer(target, false);
        }
    }
    /// The instance as a box, or null once it is gone.
    engine::Box Lock() const {
        if (!type_) return engine::Box(object_);
        std::shared_ptr<void> strong = plain_.lock();
        return strong ? type_->BoxInstance(strong) : engine::Box();
    }
    /// The owner handle the delegate checks before each call.
    template <class D, class F>
    D Wrap(F&& call) const {
        if (!type_) return D::FromLambda(object_, std::forward<F>(call));
        return D::FromLambda(plain_, std::forward<F>(call));
    }

private:
    engine::Ref<engine::Object> object_;
    const engine::TypeInfo* type_ = nullptr;
    std::weak_ptr<void> plain_;
};

/// A D calling method on target (null for a static method); throws when the target does not fit.
template <class D>
D MakeDelegate(const engine::MethodInfo& method, const engine::Box& target) {
    using Signature = DelegateSignature<D>;
    using R = typename Signature::Result;
    const engine::MethodInfo* bound = &method;
    auto callWith = [bound](const engine::Box& self, auto&&... args) -> R {
        std::array<engine::Box, sizeof...(args)> boxed{engine::Box(args)...};
        engine::Box result = bound->Invoke(self, boxed);
        if constexpr (!std::is_void_v<R>) return CastTo<R>(result);
    };
    if (method.IsStatic())
        return D::FromFunction([callWith](auto&&... args) -> R { return callWith(engine::Box(), args...); });
    const engine::TypeInfo* runtimeType = engine::TypeInfo::OfInstance(target);
    if (!runtimeType || !runtimeType->IsAssignableTo(method.DeclaringType()))
        throw engine::ArgumentError("The target does not have the method's declaring type.", "target");
    WeakInstance instance(target, *runtimeType);
    return instance.Wrap<D>([instance, callWith](auto&&... args) -> R {
        return callWith(instance.Lock(), args...);
    });
}

} // namespace skarvel::reflection
