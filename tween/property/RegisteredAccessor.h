#pragma once
// The getter and setter of registered properties; the tween's pair lives in its slot state.

#include <memory>
#include <optional>
#include <string>

#include "tween/property/AccessorPair.h"
#include "tween/property/IAccessorCheck.h"
#include "tween/property/IPropertyGetter.h"
#include "tween/property/IPropertySetter.h"
#include "tween/property/PropertyRegistry.h"
#include "tween/property/SlotState.h"

namespace skarvel {

template <class TTarget, class TValue>
class RegisteredAccessor final : public IAccessorCheck,
                                 public IPropertyGetter<TTarget, TValue>,
                                 public IPropertySetter<TTarget, TValue> {
public:
    /// The shared, stateless instance.
    static const std::shared_ptr<RegisteredAccessor>& Instance() {
        static const std::shared_ptr<RegisteredAccessor> instance = std::make_shared<RegisteredAccessor>();
        return instance;
    }

    /// Offers the registered pair of the tween's property into its getter and setter slots;
    /// false when the triple is not registered with both callables.
    static bool TryAttach(PropertyTween<TTarget, TValue>* tween, bool overridable) {
        if (!tween) return false;
        engine::Box entry = PropertyRegistry::Find<TTarget, TValue>(tween->PropertyName());
        if (entry.IsNull()) return false;
        const auto& pair = entry.As<AccessorPair<TTarget, TValue>>();
        if (!pair.getter || !pair.setter) return false;
        tween->SetAccessor(Instance(), overridable, std::move(entry));
        return true;
    }

    /// Always ready.
    std::optional<std::string> Check(ITweenItem&, AccessorRole, engine::Box&) override { return std::nullopt; }
    /// The pair's getter on target.
    TValue Get(TTarget& target, const std::string&, engine::Box& state) override {
        return SlotStateValue<AccessorPair<TTarget, TValue>>(state).getter(target);
    }
    /// The pair's setter on target.
    void Set(TTarget& target, const std::string&, const TValue& value, engine::Box& state) override {
        SlotStateValue<AccessorPair<TTarget, TValue>>(state).setter(target, value);
    }
    /// The pair's setter: the state's pair is shared and never changes.
    const ValueSetter<TTarget, TValue>* DirectSetter(engine::Box& state) override {
        return &SlotStateValue<AccessorPair<TTarget, TValue>>(state).setter;
    }
};

template <class TTarget, class TValue>
bool PropertyRegistry::TryAttach(PropertyTween<TTarget, TValue>* tween, bool overridable) {
    return RegisteredAccessor<TTarget, TValue>::TryAttach(tween, overridable);
}

} // namespace skarvel
