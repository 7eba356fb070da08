#pragma once
// A tween of one named property of one target. This file holds its data, its
// accessor slots and everything that reads, writes and interpolates through
// them; accessor failures become tween failures and never escape.

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/runtime/Box.h"
#include "engine/runtime/Exceptions.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Type.h"
#include "engine/text/Regex.h"
#include "engine/time/Time.h"
#include "tween/contracts/ITweenItem.h"
#include "tween/contracts/ITweenItemControl.h"
#include "tween/math/IValueMath.h"
#include "tween/math/SphericalMath.h"
#include "tween/math/ValueMathRegistry.h"
#include "tween/node/ExceptionText.h"
#include "tween/node/TweenSettingsBase.h"
#include "tween/property/AccessorSlot.h"
#include "tween/property/IAccessorCheck.h"
#include "tween/property/IPropertyGetter.h"
#include "tween/property/IPropertySetter.h"
#include "tween/property/PropertyRegistry.h"
#include "tween/property/PropertyTweenTexts.h"
#include "tween/property/TargetHandle.h"
#include "tween/property/TweenMode.h"
#include "tween/property/TweenState.h"

namespace skarvel {

template <class TTarget, class TValue>
class PropertyTween : public TweenSettingsBase<PropertyTween<TTarget, TValue>>,
                      public ITweenItem,
                      public ITweenItemControl {
public:
    /// How the target is held: Ref for engine objects, shared_ptr for plain objects.
    using Handle = TargetHandle<TTarget>;

    /// Fills a fresh or reset tween; InvalidOperationError when it is not fresh. A NaN duration is inherited.
    void Init(TweenMode mode, Handle target, std::string propertyName, float duration, TValue from, TValue to,
              TValue by, std::shared_ptr<ITween> parent) {
        if (state_ != TweenState::None) throw engine::InvalidOperationError(PropertyTweenTexts::InitTwice);
        state_ = TweenState::Ready;
        mode_ = mode;
        target_ = std::move(target);
        propertyName_ = std::move(propertyName);
        this->set_Duration(duration);
        from_ = std::move(from);
        to_ = std::move(to);
        by_ = std::move(by);
        this->set_Parent(std::move(parent));
        createdTime_ = engine::Time::time();
    }

    /// Lifecycle state.
    TweenState State() const noexcept { return state_; }
    /// The format text of the failure; null unless Failed.
    const std::optional<std::string>& FailureMessage() const noexcept { return failureMessage_; }
    /// Which values are given and which are read.
    TweenMode Mode() const noexcept { return mode_; }
    void set_Mode(TweenMode mode) noexcept { mode_ = mode; }
    /// The animated object.
    const Handle& Target() const noexcept { return target_; }
    void set_Target(Handle target) { target_ = std::move(target); }
    /// The property identifier; GetKey may shorten it to its name part.
    const std::string& PropertyName() const override { return propertyName_; }
    void set_PropertyName(std::string name) { propertyName_ = std::move(name); }
    /// Start value.
    const TValue& From() const noexcept { return from_; }
    /// End value.
    const TValue& To() const noexcept { return to_; }
    /// Delta from start to end.
    const TValue& By() const noexcept { return by_; }
    /// Game time at Init.
    float CreatedTime() const noexcept { return createdTime_; }

    engine::Type TargetType() const override { return engine::Type::Of<TTarget>(); }
    engine::Type ValueType() const override { return engine::Type::Of<TValue>(); }
    ITween& Settings() override { return *this; }
    ITweenItemControl& Control() override { return *this; }
    engine::Box TargetObject() const override { return engine::Box(target_); }
    void set_TargetObject(const engine::Box& target) override { target_ = target.As<Handle>(); }
    ITweenHost* Host() const override { return host_; }
    void set_Host(ITweenHost* host) override { host_ = host; }

    // The running side (clocks, stepping, stopping, conflicts) is built with the groups that drive it.
    float StartTime() const override { throw engine::NotImplementedError(PropertyTweenTexts::NotYetBuilt); }
    float UnscaledStartTime() const override { throw engine::NotImplementedError(PropertyTweenTexts::NotYetBuilt); }
    float UnscaledDuration() const override { throw engine::NotImplementedError(PropertyTweenTexts::NotYetBuilt); }
    void Kill() override { throw engine::NotImplementedError(PropertyTweenTexts::NotYetBuilt); }
    void Complete() override { throw engine::NotImplementedError(PropertyTweenTexts::NotYetBuilt); }
    void Rewind() override { throw engine::NotImplementedError(PropertyTweenTexts::NotYetBuilt); }
    void ResolveConflict(ITweenItem&) override { throw engine::NotImplementedError(PropertyTweenTexts::NotYetBuilt); }
    bool Update() override { throw engine::NotImplementedError(PropertyTweenTexts::NotYetBuilt); }

    /// The precedence of an offer: 1 take the slot, 0 keep the current entry, -1 conflict.
    static int32_t DecideReplacement(bool replaceable, bool overridable) {
        if (replaceable) return 1;
        return overridable ? 0 : -1;
    }

    /// Offers an accessor for every role it implements; false for null or a conflict (the tween then failed).
    bool SetAccessor(const std::shared_ptr<IAccessorCheck>& accessor, bool overridable, const engine::Box& state) {
        if (!accessor) return false;
        return Offer(getter_, accessor, overridable, state, PropertyTweenTexts::GetterConflict) &&
               Offer(setter_, accessor, overridable, state, PropertyTweenTexts::SetterConflict) &&
               Offer(math_, accessor, overridable, state, PropertyTweenTexts::MathConflict);
    }

    /// Lets an accessor fail the tween with its own message; the first failure stands.
    void ReportError(const engine::Box& source, std::string_view format, std::span<const engine::Box> args) {
        if (state_ == TweenState::Failed) return;
        std::string message;
        try {
            message = engine::Format(format, args);
        } catch (const engine::FormatError&) {
            message = std::string(format);
        }
        Fail(3, PropertyTweenTexts::AccessorError, source, message);
    }

    /// The key part of "name:key"; the first call splits it off the property name. "" when there is none.
    const std::string& GetKey() {
        if (key_) return *key_;
        static const engine::Regex pattern(PropertyTweenTexts::KeyPattern, engine::RegexOptions::ExplicitCapture);
        const engine::Match match = pattern.Match(propertyName_);
        if (!match.Success()) {
            key_ = std::string();
            return *key_;
        }
        key_ = match.Groups()["key"].Value();
        propertyName_ = match.Groups()["name"].Value();
        return *key_;
    }

    /// Automatic resolution: registered getter and setter, registered math, then spherical math (all overridable).
    void ResolveAccessors() {
        PropertyRegistry::RegisterDefaults();
        PropertyRegistry::TryAttach(this, true);
        ValueMathRegistry::TryAttach(this, true);
        SphericalMath::TryAttach(this, true);
    }

    /// Checks duration, resolves and checks the accessors; applyNow also captures the values and writes the start.
    bool Prepare(bool applyNow) override {
        const float duration = this->Duration();
        if (std::isnan(duration)) {
            Fail(3, PropertyTweenTexts::MissingDuration, propertyName_, target_);
            return false;
        }
        if (duration == 0.0f) {
            Fail(3, PropertyTweenTexts::ZeroDuration, propertyName_, target_);
            return false;
        }
        ResolveAccessors();
        if (state_ == TweenState::Failed) return false;
        if (getter_.IsEmpty() || setter_.IsEmpty() || math_.IsEmpty()) {
            Fail(3, PropertyTweenTexts::MissingAccessor, propertyName_, ValueType().FullName(), target_,
                 TargetType().FullName(), getter_.ForMessage(), setter_.ForMessage(), math_.ForMessage());
            return false;
        }
        this->WriteLog(1, PropertyTweenTexts::Resolved, propertyName_, target_, getter_.ForMessage(),
                       setter_.ForMessage(), math_.ForMessage());
        if (!CheckSlot(getter_, AccessorRole::Getter) || !CheckSlot(setter_, AccessorRole::Setter) ||
            !CheckSlot(math_, AccessorRole::ValueMath))
            return false;
        if (applyNow) {
            CaptureValues();
            // A failed capture must not write, nor report the tween as ready.
            if (state_ == TweenState::Failed) return false;
            SetValue(Evaluate(0.0f));
            if (state_ == TweenState::Failed) return false;
        }
        prepared_ = true;
        return true;
    }

    /// Completes start, end and delta by mode, once.
    void CaptureValues() {
        if (valuesCaptured_) return;
        try {
            switch (mode_) {
            case TweenMode::To:
                from_ = GetValue();
                by_ = Math().Difference(from_, to_, math_.state);
                break;
            case TweenMode::From:
                to_ = GetValue();
                by_ = Math().Difference(from_, to_, math_.state);
                break;
            case TweenMode::FromTo:
                by_ = Math().Difference(from_, to_, math_.state);
                break;
            case TweenMode::By:
                from_ = GetValue();
                to_ = Math().Add(from_, by_, math_.state);
                break;
            default:
                break;
            }
        } catch (...) {
            Fail(3, PropertyTweenTexts::AccessorException, CurrentExceptionText());
            return;
        }
        valuesCaptured_ = true;
    }

    /// The property's current value; on an accessor failure the tween fails and the default value is returned.
    TValue GetValue() {
        try {
            if (!getter_.role) throw engine::NullReferenceError(PropertyTweenTexts::EmptySlot);
            return getter_.role->Get(DerefTarget<TTarget>(target_), propertyName_, getter_.state);
        } catch (...) {
            Fail(3, PropertyTweenTexts::AccessorException, CurrentExceptionText());
            return TValue{};
        }
    }

    /// Writes the property; an accessor failure fails the tween.
    void SetValue(const TValue& value) {
        try {
            if (!setter_.role) throw engine::NullReferenceError(PropertyTweenTexts::EmptySlot);
            setter_.role->Set(DerefTarget<TTarget>(target_), propertyName_, value, setter_.state);
        } catch (...) {
            Fail(3, PropertyTweenTexts::AccessorException, CurrentExceptionText());
        }
    }

    /// The value at progress t (passed on unchanged); on failure the tween fails and the default value is returned.
    TValue Evaluate(float t) {
        try {
            return Math().Interpolate(from_, to_, by_, math_.state, t);
        } catch (...) {
            Fail(3, PropertyTweenTexts::AccessorException, CurrentExceptionText());
            return TValue{};
        }
    }

    /// Fails the tween at level 3.
    void Fail(std::string_view format, std::span<const engine::Box> args) { Fail(3, format, args); }
    /// Fails the tween: state Failed, the message logged at level, Failed raised, then the handlers dropped.
    void Fail(int32_t level, std::string_view format, std::span<const engine::Box> args) {
        state_ = TweenState::Failed;
        failureMessage_ = std::string(format);
        this->WriteLog(level, format, args);
        this->RaiseFailed(this, engine::Box(*failureMessage_));
        this->ClearEvents();
    }
    /// Fail with the arguments boxed here.
    template <class... A>
    void Fail(int32_t level, std::string_view format, const A&... args) {
        if constexpr (sizeof...(A) == 0) {
            Fail(level, format, std::span<const engine::Box>());
        } else {
            const engine::Box boxes[] = {engine::Box(args)...};
            Fail(level, format, std::span<const engine::Box>(boxes));
        }
    }

    /// Back to the fresh state: node settings, values, flags and slots.
    void Reset() override {
        TweenNode::Reset();
        host_ = nullptr;
        mode_ = TweenMode::To;
        target_ = Handle();
        propertyName_.clear();
        key_.reset();
        from_ = TValue{};
        to_ = TValue{};
        by_ = TValue{};
        state_ = TweenState::None;
        failureMessage_.reset();
        stopMode_ = 0;
        createdTime_ = 0.0f;
        prepared_ = false;
        valuesCaptured_ = false;
        getter_ = {};
        setter_ = {};
        math_ = {};
    }

    /// True after a successful Prepare.
    bool IsPrepared() const noexcept { return prepared_; }
    /// True after a successful CaptureValues.
    bool ValuesCaptured() const noexcept { return valuesCaptured_; }
    /// The accessor in the getter slot, or null.
    const std::shared_ptr<IAccessorCheck>& GetterAccessor() const noexcept { return getter_.accessor; }
    /// The accessor in the setter slot, or null.
    const std::shared_ptr<IAccessorCheck>& SetterAccessor() const noexcept { return setter_.accessor; }
    /// The accessor in the value-math slot, or null.
    const std::shared_ptr<IAccessorCheck>& MathAccessor() const noexcept { return math_.accessor; }

private:
    template <class Role>
    bool Offer(AccessorSlot<Role>& slot, const std::shared_ptr<IAccessorCheck>& accessor, bool overridable,
               const engine::Box& state, std::string_view conflictText) {
        Role* role = dynamic_cast<Role*>(accessor.get());
        if (!role) return true;
        const bool replaceable = slot.overridable || slot.IsEmpty();
        switch (DecideReplacement(replaceable, overridable)) {
        case 1:
            slot.overridable = overridable;
            slot.state = state;
            slot.accessor = accessor;
            slot.role = role;
            return true;
        case 0:
            return true;
        default: {
            const engine::Box names[] = {engine::Type(typeid(*accessor)).FullName(),
                                         engine::Type(typeid(*slot.accessor)).FullName()};
            Fail(3, engine::Format(conflictText, std::span<const engine::Box>(names)), std::span<const engine::Box>());
            return false;
        }
        }
    }

    template <class Role>
    bool CheckSlot(AccessorSlot<Role>& slot, AccessorRole role) {
        std::optional<std::string> error;
        try {
            error = slot.accessor->Check(*this, role, slot.state);
        } catch (...) {
            Fail(3, PropertyTweenTexts::AccessorException, CurrentExceptionText());
            return false;
        }
        if (!error) return true;
        Fail(3, PropertyTweenTexts::CheckFailed, slot.ForMessage(), *error);
        return false;
    }

    IValueMath<TValue>& Math() {
        if (!math_.role) throw engine::NullReferenceError(PropertyTweenTexts::EmptySlot);
        return *math_.role;
    }

    ITweenHost* host_ = nullptr;
    TweenMode mode_ = TweenMode::To;
    Handle target_;
    std::string propertyName_;
    std::optional<std::string> key_;
    TValue from_{};
    TValue to_{};
    TValue by_{};
    TweenState state_ = TweenState::None;
    std::optional<std::string> failureMessage_;
    int32_t stopMode_ = 0;
    float createdTime_ = 0.0f;
    bool prepared_ = false;
    bool valuesCaptured_ = false;
    AccessorSlot<IPropertyGetter<TTarget, TValue>> getter_;
    AccessorSlot<IPropertySetter<TTarget, TValue>> setter_;
    AccessorSlot<IValueMath<TValue>> math_;
};

} // namespace skarvel
