/*
 * Builds bindings from a source object's methods and swaps the one in use. CreateBinding fills
 * each slot through BindMethod, TryBind decides whether the result replaces binding_, and the
 * Invoke methods then forward to whichever binding is current.
 */
#include "core/bindings/BindingBehaviour.h"

#include "engine/reflection/Registration.h"

namespace skarvel {

namespace {

template <class D, class... A>
void CallIfPresent(const D& callable, const A&... arguments) {
    // An empty slot is skipped silently, so a source needs to implement only the methods it cares
    // about.
    if (callable) callable.Invoke(arguments...);
}

} // namespace

MethodBinding BindingBehaviour::CreateBinding(std::optional<std::string> key, const engine::Box& source) {
    MethodBinding binding;
    binding.Key = std::move(key);
    // This is the first BindMethod call, so a null source throws here. A source whose type has no
    // type information yields only empty slots.
    binding.Guard.Add(BindMethod<engine::Delegate<bool()>>(kGuardMethod, source));
    binding.Enter = BindMethod<MethodBinding::Callback>(kEnterMethod, source);
    binding.Exit = BindMethod<MethodBinding::Callback>(kExitMethod, source);
    binding.CallbackA = BindMethod<MethodBinding::Callback>(kCallbackAMethod, source);
    binding.CallbackB = BindMethod<MethodBinding::Callback>(kCallbackBMethod, source);
    binding.HandlerA1 = BindMethod<MethodBinding::HandlerA>(kHandlerA1Method, source);
    binding.HandlerA2 = BindMethod<MethodBinding::HandlerA>(kHandlerA2Method, source);
    binding.HandlerA3 = BindMethod<MethodBinding::HandlerA>(kHandlerA3Method, source);
    binding.HandlerB1 = BindMethod<MethodBinding::HandlerB>(kHandlerB1Method, source);
    binding.HandlerB2 = BindMethod<MethodBinding::HandlerB>(kHandlerB2Method, source);
    binding.HandlerB3 = BindMethod<MethodBinding::HandlerB>(kHandlerB3Method, source);
    return binding;
}

bool BindingBehaviour::TryBind(const MethodBinding& binding) {
    // An equal binding returns before any guard runs, so rebinding triggers neither Exit nor
    // Enter.
    if (binding == binding_) return false;
    // One guard function after another; the first refusal ends the attempt.
    for (const auto& guard : binding.Guard.GetInvocationList())
        if (guard.IsAlive() && !guard.Invoke()) return false;
    // Exit runs while the old binding is still current, and Enter only once the new one is stored,
    // so each callback sees its own binding through Binding().
    CallIfPresent(binding_.Exit);
    binding_ = binding;
    CallIfPresent(binding_.Enter);
    return true;
}

// These forward to the current binding without asking its guard, which matters only when
// switching.
void BindingBehaviour::InvokeCallbackA() const { CallIfPresent(binding_.CallbackA); }
void BindingBehaviour::InvokeCallbackB() const { CallIfPresent(binding_.CallbackB); }
void BindingBehaviour::InvokeHandlerA1(const MethodBinding::ArgumentA& argument) const { CallIfPresent(binding_.HandlerA1, argument); }
void BindingBehaviour::InvokeHandlerA2(const MethodBinding::ArgumentA& argument) const { CallIfPresent(binding_.HandlerA2, argument); }
void BindingBehaviour::InvokeHandlerA3(const MethodBinding::ArgumentA& argument) const { CallIfPresent(binding_.HandlerA3, argument); }
void BindingBehaviour::InvokeHandlerB1(const MethodBinding::ArgumentB& argument) const { CallIfPresent(binding_.HandlerB1, argument); }
void BindingBehaviour::InvokeHandlerB2(const MethodBinding::ArgumentB& argument) const { CallIfPresent(binding_.HandlerB2, argument); }
void BindingBehaviour::InvokeHandlerB3(const MethodBinding::ArgumentB& argument) const { CallIfPresent(binding_.HandlerB3, argument); }

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::BindingBehaviour>("skarvel.BindingBehaviour").Base<engine::Object>();
}
