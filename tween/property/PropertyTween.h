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
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/animation/TrackedReference.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Coroutine.h"
#include "engine/lang/Box.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/Format.h"
#include "engine/lang/Type.h"
#include "engine/text/Regex.h"
#include "engine/time/Time.h"
#include "tween/contracts/ITweenItem.h"
#include "tween/contracts/ITweenItemControl.h"
#include "tween/host/TweenHost.h"
#include "tween/kinematic/KinematicBodySetter.h"
#include "tween/material/MaterialPropertyAccessors.h"
#include "tween/math/IValueMath.h"
#include "tween/math/LinearMath.h"
#include "tween/math/LocalPointMath.h"
#include "tween/math/OperatorMath.h"
#include "tween/math/SphericalMath.h"
#include "tween/math/ValueMathRegistry.h"
#include "tween/node/ExceptionText.h"
#include "tween/node/TweenSettingsBase.h"
#include "tween/pool/TweenPool.h"
#include "tween/property/AccessorSlot.h"
#include "tween/property/IAccessorCheck.h"
#include "tween/property/IPropertyGetter.h"
#include "tween/property/IPropertySetter.h"
#include "tween/property/PropertyIds.h"
#include "tween/property/PropertyRegistry.h"
#include "tween/property/PropertyTweenTexts.h"
#include "tween/property/TargetHandle.h"
#include "tween/property/TweenMode.h"
#include "tween/property/TweenState.h"
#include "tween/property/TweenStopMode.h"
#include "tween/property/TweenWaitRoutine.h"
#include "tween/reflection/ReflectionAccessor.h"

namespace skarvel {

template <class TTarget, class TValue>
class PropertyTween : public TweenSettingsBase<PropertyTween<TTarget, TValue>>,
                      public ITweenItem,
                      public ITweenItemControl {
public:
    /// How the target is held: Ref for engine objects, shared_ptr for plain objects.
    using Handle = TargetHandle<TTarget>;

    /// A tween from the pool (when one is installed) or new, initialised; null (with an error through the
    /// root's log) for a null target or property name. Tweens are created Ready, outside every group.
    static std::shared_ptr<PropertyTween> Create(TweenMode mode, Handle target,
                                                 const std::optional<std::string>& propertyName, float duration,
                                                 TValue from, TValue to, TValue by, std::shared_ptr<ITween> parent) {
        if (IsNullHandle(target)) {
            TweenHost::Root()->WriteLog(3, PropertyTweenTexts::CreateWithoutTarget, propertyName);
            return nullptr;
        }
        if (!propertyName) {
            TweenHost::Root()->WriteLog(3, PropertyTweenTexts::CreateWithoutName, target);
            return nullptr;
        }
        const auto& pool = TweenHost::Pool();
        auto tween = pool ? pool->template GetTween<TTarget, TValue>() : std::make_shared<PropertyTween>();
        tween->Init(mode, std::move(target), *propertyName, duration, std::move(from), std::move(to), std::move(by),
                    std::move(parent));
        return tween;
    }

    /// Fills a fresh or reset tween; InvalidOperationError when it is not fresh. A NaN duration is inherited.
    void Init(TweenMode mode, Handle target, std::string_view propertyName, float duration, TValue from, TValue to,
              TValue by, std::shared_ptr<ITween> parent) {
        if (state_ != TweenState::None) throw engine::InvalidOperationError(PropertyTweenTexts::InitTwice);
        state_ = TweenState::Ready;
        mode_ = mode;
        SetTargetHandle(std::move(target));
        // Assigned in place: a pooled tween keeps the text's storage.
        propertyName_.assign(propertyName);
        propertyId_.reset();
        this->set_Duration(duration);
        from_ = std::move(from);
        to_ = std::move(to);
        by_ = std::move(by);
        this->set_Parent(std::move(parent));
        createdTime_ = engine::Time::time();
        createdUnscaledTime_ = engine::Time::unscaledTime();
        createdRealtime_ = engine::Time::realtimeSinceStartup();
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
    void set_Target(Handle target) { SetTargetHandle(std::move(target)); }
    /// The property identifier; GetKey may shorten it to its name part.
    const std::string& PropertyName() const override { return propertyName_; }
    void set_PropertyName(std::string name) { SetName(std::move(name)); }
    /// Start value.
    const TValue& From() const noexcept { return from_; }
    /// End value.
    const TValue& To() const noexcept { return to_; }
    /// Delta from start to end.
    const TValue& By() const noexcept { return by_; }
    /// The mode passed to the last Stop (0 before).
    int32_t StopMode() const noexcept { return stopMode_; }
    /// The creation time on the tween's clock (update flags 0x20 unscaled, else 0x40 real time, else game time).
    float CreatedTime() const { return CreatedTimeOn(this->UpdateFlags()); }
    /// Now, on the tween's clock.
    float CurrentTime() const { return TweenClocks::Now().At(this->UpdateFlags()); }

    engine::Type TargetType() const override { return engine::Type::Of<TTarget>(); }
    engine::Type ValueType() const override { return engine::Type::Of<TValue>(); }
    ITween& Settings() override { return *this; }
    ITweenItemControl& Control() override { return *this; }
    engine::Box TargetObject() const override { return engine::Box(target_); }
    void set_TargetObject(const engine::Box& target) override { SetTargetHandle(target.As<Handle>()); }
    const engine::Ref<ITweenHost>& Host() const override { return host_; }
    /// The target's hash and identity, from the handle: no box is built once the hash is known.
    TweenTargetKey TargetKey() const override {
        using Kind = TweenTargetKey::Kind;
        if constexpr (std::is_base_of_v<engine::Object, TTarget>) {
            // An empty handle still boxes as an engine object (identity 0), not as an absent target.
            const int32_t id = target_.InstanceId();
            return TweenTargetKey{id, Kind::EngineObject, static_cast<uintptr_t>(static_cast<uint32_t>(id))};
        } else {
            if (!target_) return TweenTargetKey{0, Kind::Null, 0};
            if (!targetHash_) targetHash_ = engine::Box(target_).GetHashCode();
            const void* identity;
            if constexpr (std::is_polymorphic_v<TTarget>) identity = dynamic_cast<const void*>(target_.get());
            else identity = target_.get();
            return TweenTargetKey{*targetHash_, Kind::Shared, reinterpret_cast<uintptr_t>(identity)};
        }
    }
    /// The interned property name, looked up once per name.
    uint32_t PropertyId() const override {
        if (!propertyId_) {
            // Tweens of one kind mostly animate one property: the last name looked up spares hashing it again.
            static std::string lastName;
            static uint32_t lastId = PropertyIds::Of(lastName);
            if (propertyName_ != lastName) {
                lastName = propertyName_;
                lastId = PropertyIds::Of(lastName);
            }
            propertyId_ = lastId;
        }
        return *propertyId_;
    }
    void set_Host(const engine::Ref<ITweenHost>& host) override { host_ = host; }

    /// Start of the animation on the tween's clock: creation plus the inherited delay.
    float StartTime() const override { return CreatedTime() + DelayOrZero(); }
    /// Start of the animation on the unscaled clock.
    float UnscaledStartTime() const override { return createdUnscaledTime_ + ToUnscaled(DelayOrZero()); }
    /// The inherited duration in unscaled seconds (0 while the game is paused, for scaled tweens).
    float UnscaledDuration() const override { return ToUnscaled(this->Duration()); }

    /// Ready -> Started: prepares the accessors (once), claims when the conflict flags say so, raises Started.
    void Begin() {
        state_ = TweenState::Started;
        if (!prepared_ && !Prepare(false)) return;
        Claim();
        if (state_ == TweenState::Started) this->RaiseStarted(this);
    }

    /// -> Playing: completes the values, fixes start time, ease and clock, claims, raises Playing.
    void Play() {
        state_ = TweenState::Playing;
        CaptureValues();
        if (state_ == TweenState::Failed) return;
        // The flags are resolved once: each read walks the settings chain.
        cachedUpdateFlags_ = this->UpdateFlags();
        clock_ = TweenClocks::Of(cachedUpdateFlags_);
        startTime_ = CreatedTimeOn(cachedUpdateFlags_) + DelayOrZero();
        inverseDuration_ = 1.0f / this->Duration();
        playEase_ = this->Ease();
        this->set_Ease(playEase_);
        notifyUpdated_ = this->HasUpdatedHandlers();
        RefreshStepPath();
        if constexpr (std::is_base_of_v<engine::Object, TTarget>) targetIsEngineObject_ = static_cast<bool>(target_);
        if constexpr (std::is_base_of_v<engine::TrackedReference, TTarget>)
            targetIsTrackedReference_ = target_ && target_->IsAlive();
        Claim();
        if (state_ == TweenState::Playing) this->RaisePlaying(this);
    }

    /// One step at the clocks now; true while the tween keeps running. A Started tween waits, writing the value
    /// at progress 0, until its start time and then plays.
    bool Update() override { return Step(TweenClocks::Now()); }

    /// One step at now (a group reads the clocks once for all its tweens). A playing tween takes the short path
    /// inline; every other state, and a destroyed target, the general one.
    [[gnu::always_inline]] bool Step(const TweenClocks& now) {
        if (state_ == TweenState::Playing && !TargetDestroyed()) [[likely]] return StepPlaying(now);
        return StepNotPlaying(now);
    }

    TweenStepFunction StepFunction() const override {
        return [](ITweenItem& item, const TweenClocks& now) { return static_cast<PropertyTween&>(item).Step(now); };
    }

    /// Stops with mode (1 kill, 2 complete, 4 rewind, 8 finished): writes the end or start value for 2 and 4,
    /// raises Stopped (| 0x10 when a conflict caused it), then drops the tween's own handlers. Once only.
    void Stop(int32_t mode, bool byConflict) {
        if (state_ == TweenState::Stopped || state_ == TweenState::Failed) return;
        state_ = TweenState::Stopped;
        stopMode_ = mode;
        if (mode == static_cast<int32_t>(TweenStopMode::Complete) || mode == static_cast<int32_t>(TweenStopMode::Rewind)) {
            if (!prepared_ && !Prepare(false)) return;
            CaptureValues();
            const TValue value = Evaluate(mode == static_cast<int32_t>(TweenStopMode::Complete) ? 1.0f : 0.0f);
            if (state_ == TweenState::Failed) return;
            SetValue(value);
        }
        this->RaiseStopped(this, byConflict ? (mode | 0x10) : mode);
        this->ClearEvents();
    }
    /// Stops, leaving the value.
    void Kill() override { Stop(static_cast<int32_t>(TweenStopMode::Kill), false); }
    /// Stops, writing the end value.
    void Complete() override { Stop(static_cast<int32_t>(TweenStopMode::Complete), false); }
    /// Stops, writing the start value.
    void Rewind() override { Stop(static_cast<int32_t>(TweenStopMode::Rewind), false); }

    /// Hands the tween to the host when its conflict flags claim at the current state (0x01 Started, else Playing).
    void Claim() {
        const int32_t flags = this->ConflictFlags();
        if (flags == 0 || flags == -1) return;
        const TweenState claimAt = (flags & 0x01) ? TweenState::Started : TweenState::Playing;
        if (state_ != claimAt) return;
        // Without a host there is nobody to ask; a tween stepped by a group always has one.
        if (host_) host_->Claim(*this);
    }

    /// Gives way to a newer tween of the same target and property, as the newer one's conflict flags say.
    void ResolveConflict(ITweenItem& newer) override {
        if (&newer == static_cast<ITweenItem*>(this)) return;
        if (state_ == TweenState::Stopped || state_ == TweenState::Failed) return;
        const int32_t flags = newer.Settings().ConflictFlags();
        if ((flags & 0x40) && !Overlaps(newer)) return;
        const int32_t mode = (flags & 0x10) ? 4 : (flags & 0x08) ? 2 : 1;
        const char* text = mode == 4   ? PropertyTweenTexts::RewoundByConflict
                           : mode == 2 ? PropertyTweenTexts::CompletedByConflict
                                       : PropertyTweenTexts::KilledByConflict;
        this->WriteLog(1, text, propertyName_, target_);
        Stop(mode, true);
    }

    /// Whether this tween's window [start, start + duration) overlaps the other's, each with its own duration;
    /// on the unscaled clock when either runs on an unscaled or real-time clock.
    bool Overlaps(ITweenItem& other) {
        if (state_ == TweenState::Stopped || state_ == TweenState::Failed) return false;
        ITween& settings = other.Settings();
        float a, da, b, db;
        if (((this->UpdateFlags() | settings.UpdateFlags()) & 0x60) != 0) {
            a = UnscaledStartTime();
            da = UnscaledDuration();
            b = other.UnscaledStartTime();
            db = other.UnscaledDuration();
        } else {
            a = StartTime();
            da = this->Duration();
            b = other.StartTime();
            db = settings.Duration();
        }
        if (da == 0.0f || db == 0.0f) return false;
        return a < b + db && b < a + da;
    }

    /// A routine that ends once the tween has stopped or failed, holding the tween meanwhile; null without a host.
    std::shared_ptr<engine::Coroutine> Wait() {
        auto behaviour = host_.template As<engine::MonoBehaviour>();
        if (!behaviour) {
            this->WriteLog(3, PropertyTweenTexts::WaitWithoutHost, propertyName_, target_);
            return nullptr;
        }
        auto self = std::static_pointer_cast<PropertyTween>(this->shared_from_this());
        return behaviour->StartCoroutine(std::make_shared<TweenWaitRoutine<PropertyTween>>(std::move(self)));
    }

    /// The update flags fixed by Play (the completion routine's wait).
    int32_t CachedUpdateFlags() const noexcept { return cachedUpdateFlags_; }

    /// "mode property on target: start (+delta) state".
    std::string ToString() const {
        const engine::Box args[] = {engine::Box(mode_), engine::Box(propertyName_), engine::Box(target_),
                                    engine::Box::FromValue(from_), engine::Box::FromValue(by_), engine::Box(state_)};
        return engine::Format(PropertyTweenTexts::TextForm, std::span<const engine::Box>(args));
    }

    // Explicit accessor choices: each attaches its family's accessor as not overridable, so the automatic
    // resolution at the first step keeps it; a refusal is reported through ReportError (the tween fails).

    /// The registered getter and setter of the tween's (types, property name).
    PropertyTween& UseRegisteredAccessor() {
        PropertyRegistry::RegisterDefaults();
        if (!PropertyRegistry::TryAttach(this, false))
            ReportOption(PropertyTweenTexts::RegisteredOption, PropertyTweenTexts::NotRegistered);
        return *this;
    }
    /// Spherical interpolation (Quaternion, or Vector3 along an arc).
    PropertyTween& UseSphericalMath() {
        if (!SphericalMath::TryAttach(this, false)) {
            const engine::Box args[] = {engine::Box(ValueType().FullName()), engine::Box(propertyName_),
                                        engine::Box(target_)};
            ReportError(engine::Box(PropertyTweenTexts::SphericalOption), PropertyTweenTexts::NotSpherical, args);
        }
        return *this;
    }
    /// Arithmetic through the value type's own +, - and * float (registered math still wins).
    PropertyTween& UseOperatorMath() {
        if (!OperatorMath<TValue>::TryAttach(this, false))
            ReportOption(PropertyTweenTexts::OperatorOption, PropertyTweenTexts::NoOperators);
        return *this;
    }
    /// Moves toward a point given in frame's local space, following the frame (To tweens of Vector3 only).
    PropertyTween& UseLocalPoint(const engine::Ref<engine::Transform>& frame) {
        LocalPointMath::TryAttach(this, frame);
        return *this;
    }
    /// Reads and writes the member of the property's name on the target's run-time class.
    PropertyTween& UseReflection() {
        ReflectionAccessors::TryAttach(this, false);
        return *this;
    }

    /// A shader property of a material target, of the given kind (None: from the key, else the value type).
    PropertyTween& UseMaterialProperty(MaterialPropertyKind kind = MaterialPropertyKind::None) {
        if (!MaterialPropertyAccessors::TryAttach(this, false, kind))
            ReportOption(PropertyTweenTexts::MaterialOption, PropertyTweenTexts::NotAMaterialProperty);
        return *this;
    }
    /// Writes position, rotation or Euler angles through the target's kinematic body (MovePosition, MoveRotation).
    PropertyTween& UseKinematicBody() {
        if (!KinematicBodySetter::TryAttach(this, false))
            ReportOption(PropertyTweenTexts::KinematicOption, PropertyTweenTexts::NotKinematic);
        return *this;
    }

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
        SetName(match.Groups()["name"].Value());
        return *key_;
    }

    /// Automatic resolution: registered getter and setter, registered math, then spherical math (all overridable).
    void ResolveAccessors() {
        PropertyRegistry::RegisterDefaults();
        // From empty slots the outcome depends only on the types, the name and the registries' contents: a kind
        // resolved once is copied, without the look-ups and the role casts of the offers.
        const bool fresh = getter_.IsEmpty() && setter_.IsEmpty() && math_.IsEmpty() && state_ != TweenState::Failed;
        if (fresh && ReuseResolution()) return;
        PropertyRegistry::TryAttach(this, true);
        ValueMathRegistry::TryAttach(this, true);
        SphericalMath::TryAttach(this, true);
        if (fresh && state_ != TweenState::Failed) RememberResolution();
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
        // Tested here: the arguments alone would box three accessors on every tween's first step.
        if (this->MinLogLevel() <= 1)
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
        host_ = {};
        mode_ = TweenMode::To;
        SetTargetHandle(Handle());
        propertyName_.clear();  // keeps the text's storage for the next use
        propertyId_.reset();
        key_.reset();
        from_ = TValue{};
        to_ = TValue{};
        by_ = TValue{};
        state_ = TweenState::None;
        failureMessage_.reset();
        stopMode_ = 0;
        createdTime_ = 0.0f;
        createdUnscaledTime_ = 0.0f;
        createdRealtime_ = 0.0f;
        startTime_ = 0.0f;
        targetIsEngineObject_ = false;
        targetIsTrackedReference_ = false;
        playEase_ = EaseFunction();
        directSetter_ = nullptr;
        linearSetter_ = nullptr;
        linearMath_ = false;
        prepared_ = false;
        valuesCaptured_ = false;
        getter_ = {};
        setter_ = {};
        math_ = {};
    }

    /// Run when the last holder lets go: back to the pool when one is installed and the pool flags allow (0x02).
    void Recycle() override {
        const auto& pool = TweenHost::Pool();
        if (!pool) return;
        const int32_t flags = this->PoolFlags();
        if (flags == -1 || (flags & 0x02) == 0) return;
        pool->ReturnTween(std::static_pointer_cast<PropertyTween>(this->shared_from_this()));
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
    struct Resolution {
        uint64_t registryVersion = 0;
        uint64_t mathVersion = 0;
        AccessorSlot<IPropertyGetter<TTarget, TValue>> getter;
        AccessorSlot<IPropertySetter<TTarget, TValue>> setter;
        AccessorSlot<IValueMath<TValue>> math;
    };

    // The automatic resolutions of this tween kind, by property id.
    static std::unordered_map<uint32_t, Resolution>& Resolutions() {
        static std::unordered_map<uint32_t, Resolution> resolutions;
        return resolutions;
    }

    bool ReuseResolution() {
        const auto& resolutions = Resolutions();
        auto found = resolutions.find(PropertyId());
        if (found == resolutions.end()) return false;
        const Resolution& resolution = found->second;
        if (resolution.registryVersion != PropertyRegistry::Version() ||
            resolution.mathVersion != ValueMathRegistry::Version())
            return false;
        getter_ = resolution.getter;
        setter_ = resolution.setter;
        math_ = resolution.math;
        RefreshStepPath();
        return true;
    }

    void RememberResolution() {
        Resolutions().insert_or_assign(
            PropertyId(), Resolution{PropertyRegistry::Version(), ValueMathRegistry::Version(), getter_, setter_, math_});
    }

    void SetTargetHandle(Handle target) {
        target_ = std::move(target);
        targetHash_.reset();
    }

    void SetName(std::string name) {
        propertyName_ = std::move(name);
        propertyId_.reset();
    }

    float CreatedTimeOn(int32_t flags) const noexcept {
        if (flags & 0x20) return createdUnscaledTime_;
        if (flags & 0x40) return createdRealtime_;
        return createdTime_;
    }

    void ReportOption(const char* source, const char* format) {
        const engine::Box args[] = {engine::Box(propertyName_), engine::Box(target_)};
        ReportError(engine::Box(source), format, args);
    }

    static bool IsNullHandle(const Handle& target) {
        if constexpr (std::is_base_of_v<engine::Object, TTarget>) return target.IsEmpty();
        else return !target;
    }

    bool TargetDestroyed() const {
        if constexpr (std::is_base_of_v<engine::Object, TTarget>) {
            if (targetIsEngineObject_ && !target_) return true;
        }
        if constexpr (std::is_base_of_v<engine::TrackedReference, TTarget>) {
            if (targetIsTrackedReference_ && !(target_ && target_->IsAlive())) return true;
        }
        return false;
    }

    float DelayOrZero() const {
        const float delay = this->Delay();
        return std::isnan(delay) ? 0.0f : delay;
    }

    // Seconds on the tween's clock as unscaled seconds.
    float ToUnscaled(float seconds) const {
        if (this->UpdateFlags() & 0x60) return seconds;
        const float scale = engine::Time::timeScale();
        return scale > 0.0f ? seconds / scale : 0.0f;
    }

    // The direct forms a step takes: the setter's own delegate, and the linear formula computed inline. Fixed
    // by Play and again whenever a slot changes hands.
    void RefreshStepPath() noexcept {
        linearMath_ = math_.role && math_.role->IsLinear();
        directSetter_ = nullptr;
        linearSetter_ = nullptr;
        if (!setter_.role) return;
        try {
            directSetter_ = setter_.role->DirectSetter(setter_.state);
        } catch (...) {
            // The general path meets the same fault on the first write and fails the tween there.
        }
        if (LinearValue<TValue> && linearMath_) linearSetter_ = directSetter_;
    }

    // Every state but Playing, and a destroyed target: out of line, so that the playing step keeps few registers.
    [[gnu::noinline]] bool StepNotPlaying(const TweenClocks& now) {
        if (TargetDestroyed()) {
            Fail(1, PropertyTweenTexts::TargetDestroyed, propertyName_, target_);
            return false;
        }
        switch (state_) {
        case TweenState::None:
        case TweenState::Stopped:
        case TweenState::Failed:
            return false;
        case TweenState::Ready:
            Begin();
            break;
        default:
            break;
        }
        if (state_ == TweenState::Started) {
            const int32_t flags = this->UpdateFlags();
            if (now.At(flags) < CreatedTimeOn(flags) + DelayOrZero()) return HoldStart();
            Play();
        }
        if (state_ != TweenState::Playing) return false;
        return StepPlaying(now);
    }

    // A playing tween's step on the clock Play fixed: resolving the settings chain on every step would cost
    // more than the step. Inline into the step function, with the forms other than the linear formula and the
    // setter's own delegate out of line, so that the common step saves few registers.
    [[gnu::always_inline]] bool StepPlaying(const TweenClocks& now) {
        float t = (now.seconds[clock_] - startTime_) * inverseDuration_;
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);  // Mathf.Clamp01, inline on this path
        const float eased = playEase_ ? playEase_(t) : t;
        // Evaluate and SetValue in one: a playing tween is prepared, so both slots are filled.
        try {
            TTarget& target = DerefTarget<TTarget>(target_);
            if (!TryWriteLinear(target, eased)) WriteStepValue(target, eased);
        } catch (...) {
            Fail(3, PropertyTweenTexts::AccessorException, CurrentExceptionText());
        }
        if (notifyUpdated_) [[unlikely]] this->RaiseUpdated(this);
        if (t >= 1.0f) [[unlikely]] {
            Stop(static_cast<int32_t>(TweenStopMode::Finished), false);
            return false;
        }
        return true;
    }

    // The linear formula through the setter's own delegate, when both apply and the delegate has no owner to hold
    // for the call. Tested here, the call is one indirect call: the delegate's path that holds an owner stays out
    // of the step, and with it the registers it needs.
    [[gnu::always_inline]] bool TryWriteLinear(TTarget& target, float t) {
        if constexpr (LinearValue<TValue>) {
            const ValueSetter<TTarget, TValue>* setter = linearSetter_;
            if (setter && *setter && setter->Target().kind() == engine::DelegateTarget::Kind::None) [[likely]] {
                setter->Invoke(target, LinearInterpolate(from_, by_, t));
                return true;
            }
        }
        return false;
    }

    // The step's value at eased progress t through whichever math and setter the slots hold.
    [[gnu::noinline]] void WriteStepValue(TTarget& target, float t) {
        const TValue value = StepValue(t);
        if (directSetter_) directSetter_->Invoke(target, value);
        else setter_.role->Set(target, propertyName_, value, setter_.state);
    }

    TValue StepValue(float t) {
        if constexpr (LinearValue<TValue>) {
            if (linearMath_) return LinearInterpolate(from_, by_, t);
        }
        return math_.role->Interpolate(from_, to_, by_, math_.state, t);
    }

    // A step during the delay: the value at progress 0, every step.
    bool HoldStart() {
        CaptureValues();
        if (state_ == TweenState::Failed) return false;
        SetValue(Evaluate(0.0f));
        if (this->HasUpdatedHandlers()) this->RaiseUpdated(this);
        return state_ != TweenState::Stopped;
    }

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
            RefreshStepPath();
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

    // Cold scalars first: they fill the space before the step's line.
    TweenMode mode_ = TweenMode::To;
    int32_t stopMode_ = 0;
    float createdTime_ = 0.0f;
    float createdUnscaledTime_ = 0.0f;
    float createdRealtime_ = 0.0f;
    int32_t cachedUpdateFlags_ = 0;  // set by Play
    // Caches of TargetKey and PropertyId, dropped whenever the target or the name changes.
    mutable std::optional<int32_t> targetHash_;
    mutable std::optional<uint32_t> propertyId_;

    // Read on every step, in the order the step reads them, from the start of a cache line of their own: the
    // step of a float tween of a plain object reads this one line of the tween and nothing else of it.
    alignas(64) TweenState state_ = TweenState::None;
    // Set by Play before they are read; Reset leaves them.
    float startTime_ = 0.0f;
    float inverseDuration_ = 0.0f;
    TweenClocks::Clock clock_ = TweenClocks::Game;
    bool notifyUpdated_ = false;
    bool targetIsEngineObject_ = false;
    bool targetIsTrackedReference_ = false;
    bool linearMath_ = false;
    bool prepared_ = false;
    bool valuesCaptured_ = false;
    // The setter's own delegate when the math is linear: the step's one-call form.
    const ValueSetter<TTarget, TValue>* linearSetter_ = nullptr;
    Handle target_;
    TValue from_{};
    TValue by_{};
    EaseFunction playEase_;  // the ease Play fixed, also stored as the node's own ease
    TValue to_{};
    // Read by a step only when the direct form above does not apply.
    const ValueSetter<TTarget, TValue>* directSetter_ = nullptr;
    AccessorSlot<IPropertySetter<TTarget, TValue>> setter_;
    AccessorSlot<IValueMath<TValue>> math_;
    AccessorSlot<IPropertyGetter<TTarget, TValue>> getter_;

    engine::Ref<ITweenHost> host_;
    std::string propertyName_;
    std::optional<std::string> key_;
    std::optional<std::string> failureMessage_;
};

} // namespace skarvel
