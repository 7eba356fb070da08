#pragma once
// A component base that forwards a fixed set of calls to whatever object it is bound to.
// A binding is made from any registered source object by looking up its methods of fixed
// names; TryBind switches bindings, consulting the new one's guard and telling the old one
// it is left and the new one it is entered.

#include <optional>
#include <string>
#include <string_view>

#include "core/bindings/MethodBinding.h"
#include "core/reflection/ReflectedDelegate.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/lang/Box.h"
#include "engine/lang/Exceptions.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class BindingBehaviour : public engine::MonoBehaviour {
public:
    /// The source method names each slot of a binding is bound to.
    static constexpr const char* kGuardMethod = "CanBind";
    static constexpr const char* kEnterMethod = "OnBindingEnter";
    static constexpr const char* kExitMethod = "OnBindingExit";
    static constexpr const char* kCallbackAMethod = "OnCallbackA";
    static constexpr const char* kCallbackBMethod = "OnCallbackB";
    static constexpr const char* kHandlerA1Method = "HandleObject1";
    static constexpr const char* kHandlerA2Method = "HandleObject2";
    static constexpr const char* kHandlerA3Method = "HandleObject3";
    static constexpr const char* kHandlerB1Method = "HandleComponent1";
    static constexpr const char* kHandlerB2Method = "HandleComponent2";
    static constexpr const char* kHandlerB3Method = "HandleComponent3";

    /// A binding with the key whose slots call source's instance methods of the fixed names
    /// (exact parameter and return types, most derived first); a missing method leaves its slot empty.
    static MethodBinding CreateBinding(std::optional<std::string> key, const engine::Box& source);

    /// A D bound to target's instance method of exactly that name (case-sensitive), parameters and
    /// return type, on its run-time type or the nearest base that has one; null when none matches.
    template <class D>
    static D BindMethod(std::string_view name, const engine::Box& target) {
        if (target.IsNull()) throw engine::ArgumentNullError("target");
        using Signature = reflection::DelegateSignature<D>;
        if constexpr (!Signature::IsDelegate) {
            return D{};
        } else {
            const engine::TypeInfo* type = engine::TypeInfo::OfInstance(target);
            if (!type) return D{};
            const auto parameters = Signature::ParameterTypes();
            const auto returnType = engine::Type::Of<typename Signature::Result>();
            for (const engine::MethodInfo* method : type->GetMethods(name))
                if (!method->IsStatic() && method->ReturnType() == returnType &&
                    reflection::HasParameters(*method, parameters))
                    return reflection::MakeDelegate<D>(*method, target);
            return D{};
        }
    }

    /// The current binding.
    const MethodBinding& Binding() const noexcept { return binding_; }
    /// Replaces the current binding without guard, Exit or Enter.
    void set_Binding(MethodBinding value) { binding_ = std::move(value); }

    /// Switches to binding: false when it has the current key or its guard refuses; else Exit, switch, Enter.
    bool TryBind(const MethodBinding& binding);

    /// Calls the current binding's callback when it has one.
    void InvokeCallbackA() const;
    void InvokeCallbackB() const;
    /// Calls the current binding's handler with the argument when it has one.
    void InvokeHandlerA1(const MethodBinding::ArgumentA& argument) const;
    void InvokeHandlerA2(const MethodBinding::ArgumentA& argument) const;
    void InvokeHandlerA3(const MethodBinding::ArgumentA& argument) const;
    void InvokeHandlerB1(const MethodBinding::ArgumentB& argument) const;
    void InvokeHandlerB2(const MethodBinding::ArgumentB& argument) const;
    void InvokeHandlerB3(const MethodBinding::ArgumentB& argument) const;

private:
    MethodBinding binding_;
};

} // namespace skarvel
