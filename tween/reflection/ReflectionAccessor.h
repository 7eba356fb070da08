#pragma once
// Reads and writes a tween's property through the run-time type information of
// the target's actual class, when the property is not registered. Attached only
// on request; the check resolves the member once per slot.

#include <memory>
#include <optional>
#include <string>

#include "engine/reflection/FieldInfo.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/lang/Box.h"
#include "engine/lang/Format.h"
#include "engine/lang/Type.h"
#include "tween/contracts/ITweenItem.h"
#include "tween/property/IAccessorCheck.h"
#include "tween/property/IPropertyGetter.h"
#include "tween/property/IPropertySetter.h"
#include "tween/property/SlotState.h"
#include "tween/reflection/MemberLookup.h"

namespace skarvel {

template <class TTarget, class TValue>
class PropertyTween;

/// The check's error texts.
struct ReflectionAccessorTexts {
    static constexpr const char* NoMember = "No property or field '{0}' on {1}.";
    static constexpr const char* WrongType = "Member of type {0} cannot take {1} values: '{2}' on {3}.";
    static constexpr const char* ValueTarget = "'{0}' on {1}: the target is a value type.";
};

/// A slot's resolved member, and the target it was resolved on.
struct ResolvedMember {
    /// The property or field.
    const engine::FieldInfo* member = nullptr;
    /// The target as the member reads and writes it.
    engine::Box target;
    /// The member's name, for messages.
    std::string ToString() const { return member ? member->Name() : std::string(); }
};

template <class TTarget, class TValue>
class ReflectionAccessor final : public IAccessorCheck,
                                 public IPropertyGetter<TTarget, TValue>,
                                 public IPropertySetter<TTarget, TValue> {
public:
    /// The shared, stateless instance.
    static const std::shared_ptr<ReflectionAccessor>& Instance() {
        static const std::shared_ptr<ReflectionAccessor> instance = std::make_shared<ReflectionAccessor>();
        return instance;
    }

    /// Offers the accessor for the getter and setter slots; the check decides whether the member exists.
    static bool TryAttach(PropertyTween<TTarget, TValue>* tween, bool overridable) {
        if (!tween) return false;
        tween->SetAccessor(Instance(), overridable, engine::Box());
        return true;
    }

    /// Resolves the member on the target's run-time class: it must exist, hold exactly TValue, and the target
    /// must not be a value type.
    std::optional<std::string> Check(ITweenItem& item, AccessorRole, engine::Box& state) override {
        const engine::Box target = item.TargetObject();
        const std::string& name = item.PropertyName();
        const engine::TypeInfo* type = engine::TypeInfo::OfInstance(target);
        const engine::FieldInfo* member = type ? MemberLookup::GetMember(*type, name) : nullptr;
        if (!member) return engine::Format(ReflectionAccessorTexts::NoMember, name, target);
        const engine::Type memberType = MemberLookup::GetMemberType(*member);
        if (memberType != engine::Type::Of<TValue>())
            return engine::Format(ReflectionAccessorTexts::WrongType, memberType.FullName(),
                                  engine::Type::Of<TValue>().FullName(), name, target);
        if (type->IsValueType()) return engine::Format(ReflectionAccessorTexts::ValueTarget, name, target);
        state = engine::Box::FromValue(ResolvedMember{member, target});
        return std::nullopt;
    }

    /// The member's value; null reads as the default value, another type is an invalid cast.
    TValue Get(TTarget&, const std::string&, engine::Box& state) override {
        const ResolvedMember& resolved = SlotStateValue<ResolvedMember>(state);
        engine::Box value = resolved.member->GetValue(resolved.target);
        if (value.IsNull()) return TValue{};
        return value.As<TValue>();
    }

    /// Writes the member.
    void Set(TTarget&, const std::string&, const TValue& value, engine::Box& state) override {
        const ResolvedMember& resolved = SlotStateValue<ResolvedMember>(state);
        resolved.member->SetValue(resolved.target, engine::Box::FromValue(value));
    }
};

/// The reflection family's attach entry point.
struct ReflectionAccessors {
    /// Forwards to ReflectionAccessor<TTarget, TValue>::TryAttach.
    template <class TTarget, class TValue>
    static bool TryAttach(PropertyTween<TTarget, TValue>* tween, bool overridable) {
        return ReflectionAccessor<TTarget, TValue>::TryAttach(tween, overridable);
    }
};

} // namespace skarvel
