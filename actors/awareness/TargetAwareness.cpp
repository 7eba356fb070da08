/*
 * Turns reports from sensing sources into two selected objects. Reports arrive by direct calls or
 * over the shared game event bus and build one record per object in Known; each fixed step first
 * runs the forgets that have come due, then scores the records and hands the two winners to
 * SetSlot, which sends the messages and raises the events. OnCreated must run before a slot
 * changes, since it fetches the channels SetSlot invokes.
 */
#include "actors/awareness/TargetAwareness.h"

#include <cmath>
#include <limits>

#include "actors/awareness/TargetingMessage.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/root/ActorRoot.h"
#include "core/math/MathUtil.h"
#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/events/GameEvents.h"
#include "framework/events/InteractionEventArgs.h"
#include "framework/objects/KeyObjects.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Ref;

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The cached value when it is finite, else measured now and kept.
template <class Measure>
float Cached(float& slot, Measure measure) {
    if (!MathUtil::IsInvalid(slot)) return slot;
    slot = measure();
    return slot;
}

// Whether a sense event's list of actors names this one.
bool Names(const engine::Box& extra, const Ref<engine::GameObject>& actor) {
    using List = std::vector<Ref<engine::GameObject>>;
    // An extra of another type names nobody, so OnSenseEvent then ignores the event instead of
    // taking it as meant for all.
    if (!extra.Is<List>()) return false;
    const auto list = extra.As<std::shared_ptr<List>>();
    for (const auto& entry : *list)
        if (entry == actor) return true;
    return false;
}

} // namespace

TargetAwareness::TargetAwareness() { dropped_.reserve(8); }

bool TargetAwareness::IsKnownBy(const Ref<engine::GameObject>& target,
                                const std::shared_ptr<SensorSettings>& source) const {
    std::shared_ptr<KnownTarget> known;
    return Known.TryGetValue(target, known) && known->HasSource(source);
}

void TargetAwareness::Notice(const Ref<engine::GameObject>& target, const std::shared_ptr<SensorSettings>& source,
                             bool keepStamp) {
    if (!source) throw engine::ArgumentNullError("source");
    std::shared_ptr<KnownTarget> known;
    if (!Known.TryGetValue(target, known)) {
        known = std::make_shared<KnownTarget>(target);
        known->Refresh(source, false);
        Known.Add(target, known);
        return;
    }
    known->Refresh(source, keepStamp);
}

void TargetAwareness::Forget(const Ref<engine::GameObject>& target, const std::shared_ptr<SensorSettings>& source) {
    std::shared_ptr<KnownTarget> known;
    if (!Known.TryGetValue(target, known)) return;
    if (!source) {
        Known.Remove(target);
        return;
    }
    // A source that still remembers the object keeps its report for now. With a MemoryTime of 3
    // and a stamp of 10, a forget at 11 is queued, the record stays in Known, and RunDueForgets
    // withdraws the report in the first step at 13 or later, provided the stamp has not been
    // renewed.
    if (known->IsRemembered(source)) {
        PendingForgets.emplace_back(known, source);
        return;
    }
    // When this was the last source, or the recompute finds the others lapsed, the record has
    // nothing left to stand on and goes too.
    if (known->RemoveSource(source)) Known.Remove(target);
}

void TargetAwareness::OnCreated() {
    ActorModule::OnCreated();
    set_FixedUpdateEnabled(true);
    TargetAcquired = Events->GetEvent<engine::EventArgs>(ActorEvents::Name(ActorEvents::kTargetAcquired));
    TargetChanged = Events->GetEvent<TargetChangedArgs>(ActorEvents::Name(ActorEvents::kTargetChanged));
    TargetLost = Events->GetEvent<engine::EventArgs>(ActorEvents::Name(ActorEvents::kTargetLost));
    // Held weakly: the process-wide bus outlives the actor, and a dead module is skipped and pruned.
    const auto self = std::static_pointer_cast<TargetAwareness>(shared_from_this());
    GameEvents::Bus().Subscribe<InteractionEventArgs>(
        GameEvents::kObjectInteraction,
        engine::EventHandler<InteractionEventArgs>::Bind<&TargetAwareness::OnSenseEvent>(std::weak_ptr(self)), true);
}

void TargetAwareness::RunDueForgets() {
    // Walked from the back, so erasing an entry shifts only those already looked at, and a forget
    // that Forget queues again lands behind the walk.
    for (size_t i = PendingForgets.size(); i-- > 0;) {
        if (PendingForgets[i].first->IsRemembered(PendingForgets[i].second)) continue;
        // Copied out before the erase: Forget needs both pointers, and the record's Target is
        // passed by reference, so the record must outlive the call even when it is removed from
        // Known.
        const auto [known, source] = PendingForgets[i];
        PendingForgets.erase(PendingForgets.begin() + static_cast<std::ptrdiff_t>(i));
        Forget(known->Target(), source);
    }
}

void TargetAwareness::OnFixedUpdate() {
    RunDueForgets();
    // Positions are read afresh each step; a point left marked as read would keep measuring from
    // where its object stood before.
    actor_ = player_ = fromTarget_ = fromSecondary_ = ReferencePoint{};
    const float now = engine::Time::time();
    KnownTarget* bestTarget = nullptr;
    KnownTarget* bestSecondary = nullptr;
    float bestTargetScore = 0.0f;
    float bestSecondaryScore = 0.0f;
    for (const auto& [key, known] : Known) {
        if (!key) {
            dropped_.push_back(key);
            continue;
        }
        // An expired record is passed over but stays in Known, so a new report can bring it back.
        if (known->ExpiryTime() > 0.0f && known->ExpiryTime() < now) continue;
        // Live, as just tested: its position needs no further checks or handles.
        const engine::Vector3 candidate = key.Get()->TransformUnchecked().position();
        // NaN means not measured yet. The range tests and both scores share this cache, so a
        // finite distance needed twice for one candidate is worked out once.
        DistanceCache cache{kNaN, kNaN, kNaN, kNaN};
        if (known->SelfRange->IsLimited() &&
            !known->SelfRange->ContainsSqr(GetSqrDistance(candidate, kFromActor, kTargetSlot, cache)))
            continue;
        if (known->PlayerRange->IsLimited() &&
            !known->PlayerRange->ContainsSqr(GetSqrDistance(candidate, kFromPlayer, kTargetSlot, cache)))
            continue;
        const float priority = known->Priority;
        // Squared like the distance, with the sign kept. Priority 3 at distance 5 scores 25 - 9 =
        // 16 and beats priority 0 at distance 4.5 with 20.25, while priority -2 adds 4 to the
        // score.
        const float bonus = priority * priority * (priority >= 0.0f ? 1.0f : -1.0f);
        if (known->TargetCandidate) {
            const float score = GetSqrDistance(candidate, TargetDistanceMode, kTargetSlot, cache) - bonus;
            // The lowest score wins and a tie keeps the candidate met first. The first one is
            // taken whatever its score, so when the reference object is missing and the scores are
            // infinite, there is still a target.
            if (!bestTarget || score < bestTargetScore) {
                bestTarget = known.get();
                bestTargetScore = score;
            }
        }
        if (known->SecondaryCandidate) {
            const float score = GetSqrDistance(candidate, SecondaryDistanceMode, kSecondarySlot, cache) - bonus;
            if (!bestSecondary || score < bestSecondaryScore) {
                bestSecondary = known.get();
                bestSecondaryScore = score;
            }
        }
    }
    // Taken as references before anything else happens: the raw pointers belong to records that
    // handlers called from the setters may remove.
    const Ref<engine::GameObject> target = bestTarget ? bestTarget->Target() : Ref<engine::GameObject>();
    const Ref<engine::GameObject> secondary = bestSecondary ? bestSecondary->Target() : Ref<engine::GameObject>();
    for (size_t i = dropped_.size(); i-- > 0;) Known.Remove(dropped_[i]);
    dropped_.clear();
    // Both picks are made by now, so a distance from the other slot was measured to what that slot
    // held before this step, whichever is set first.
    SetTarget(target);
    SetSecondaryTarget(secondary);
}

float TargetAwareness::GetSqrDistance(const engine::Vector3& candidate, int32_t mode, int32_t slot,
                                      DistanceCache& cache) {
    // The reference object is looked up and its position read once per selection.
    const auto measure = [&](ReferencePoint& point, auto object) {
        if (!point.read) {
            const Ref<engine::GameObject> from = object();
            point.read = true;
            point.present = static_cast<bool>(from);
            if (point.present) point.position = from.Get()->TransformUnchecked().position();
        }
        return point.present ? (candidate - point.position).sqrMagnitude() : kInfinity;
    };
    if (mode == kFromPlayer)
        return Cached(cache.fromPlayer, [&] { return measure(player_, [] { return KeyObjects::GetPrimary(); }); });
    if (mode == kFromActor)
        return Cached(cache.fromActor, [&] { return measure(actor_, [&] { return Actor->gameObject(); }); });
    // Each slot measures from the other slot's current object.
    if (slot == kTargetSlot)
        return Cached(cache.fromSecondary, [&] { return measure(fromSecondary_, [&] { return secondaryTarget_; }); });
    return Cached(cache.fromTarget, [&] { return measure(fromTarget_, [&] { return target_; }); });
}

// A value set from outside holds until the next fixed step, when OnFixedUpdate writes its own
// pick.
void TargetAwareness::SetTarget(const Ref<engine::GameObject>& value) { SetSlot(target_, kTargetSlot, value); }

void TargetAwareness::SetSecondaryTarget(const Ref<engine::GameObject>& value) {
    SetSlot(secondaryTarget_, kSecondarySlot, value);
}

void TargetAwareness::SetSlot(Ref<engine::GameObject>& slot, int32_t kind, const Ref<engine::GameObject>& value) {
    if (!Actor) throw engine::InvalidOperationError("A target was set on awareness without an actor.");
    // A destroyed value is turned into an empty reference, which a later call with no object
    // recognises as no change.
    const Ref<engine::GameObject> current = value ? value : Ref<engine::GameObject>();
    const Ref<engine::GameObject> old = slot;
    const bool oldAlive = static_cast<bool>(old);
    // A held object that was destroyed counts as a change to none, so its loss is announced once.
    if (current ? oldAlive && old == current : old.IsEmpty()) return;
    const auto message = std::make_shared<TargetingMessage>(Actor->gameObject(), kind);
    // Sent before the slot is written, so a receiver that asks for the slot still finds itself
    // there; a destroyed object gets no message.
    if (oldAlive)
        old->SendMessage(TargetingMessage::kReleaseMessage, engine::Box(message), engine::SendMessageOptions::DontRequireReceiver);
    slot = current;
    const auto args = std::make_shared<TargetChangedArgs>(kind, old, current);
    const engine::Box sender(shared_from_this());
    // Handlers already see the new slot. Going from none to A raises acquired and changed, from A
    // to B only changed, and from B to none changed and lost; a destroyed A followed by B counts
    // as acquired again.
    if (!oldAlive && current) TargetAcquired->Invoke(sender, args);
    TargetChanged->Invoke(sender, args);
    if (!current) TargetLost->Invoke(sender, args);
    if (current)
        current->SendMessage(TargetingMessage::kSelectionMessage, engine::Box(message),
                             engine::SendMessageOptions::DontRequireReceiver);
}

void TargetAwareness::OnSenseEvent(const engine::Box&, const std::shared_ptr<InteractionEventArgs>& args) {
    if (!Actor || !args) return;
    const Ref<engine::GameObject> actor = Actor->gameObject();
    if (!args->Extra().IsNull() && !Names(args->Extra(), actor)) return;
    const engine::Box& tag = args->Component();
    // A non-empty string in Component limits the event to actors with that tag; a value of another
    // type sets no limit.
    if (tag.Is<std::string>() && !tag.As<std::string>().empty() && !ObjectTags::HasTag(actor, tag.As<std::string>()))
        return;
    const auto object = args->Source().Is<engine::GameObject>() ? args->Source().As<Ref<engine::GameObject>>()
                                                                  : Ref<engine::GameObject>();
    const auto source = args->Other().Is<SensorSettings>() ? args->Other().As<std::shared_ptr<SensorSettings>>()
                                                            : std::shared_ptr<SensorSettings>();
    // A forget that carries no settings reaches Forget with a null source and so drops the object
    // outright, while a notice without them throws.
    if (args->Kind()) Notice(object, source, false);
    else Forget(object, source);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::TargetAwareness;
    engine::Registration::Class<TargetAwareness>("skarvel.TargetAwareness")
        .Base<skarvel::ActorModule>()
        .Field("TargetDistanceMode", &TargetAwareness::TargetDistanceMode)
        .Field("SecondaryDistanceMode", &TargetAwareness::SecondaryDistanceMode)
        .Property("Target", &TargetAwareness::Target)
        .Property("SecondaryTarget", &TargetAwareness::SecondaryTarget)
        .Method("SetTarget", &TargetAwareness::SetTarget)
        .Method("SetSecondaryTarget", &TargetAwareness::SetSecondaryTarget)
        .Constructor<>();
}
