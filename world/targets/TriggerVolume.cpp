/*
 * Steers a creature's target from trigger callbacks and publishes each change as an interaction.
 * Entering and both ways of releasing end in Apply, which sets or clears the creature's Target and
 * then decides whether an event is worth sending. Generation ties the timer to the callbacks: a
 * newer timer or a release by leaving raises it, and an older timer then gives up.
 */
#include "world/targets/TriggerVolume.h"

#include <cmath>
#include <vector>

#include "core/physics/PhysicsUtil.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/Registration.h"
#include "framework/events/GameEvents.h"
#include "framework/events/InteractionEventArgs.h"
#include "framework/tags/ObjectTags.h"
#include "world/targets/PlayerTargetBehaviour.h"

namespace skarvel {

using engine::GameObject;
using engine::Ref;

void TriggerVolume::Start() {
    if (!Target) set_enabled(false);
    if (!Sensor) Sensor = std::make_shared<SensorSettings>();
}

void TriggerVolume::OnTriggerEnter(const Ref<engine::Collider>& other) {
    if (!Target || !other || !ObjectTags::HasTag(other->gameObject(), Tag)) return;
    const Ref<GameObject> body = PhysicsUtil::GetBodyObject(other);
    Apply(body, false);
    // An infinite HoldTime starts no timer, so only leaving through a releasing side lets go of
    // the target.
    if (std::isfinite(HoldTime)) StartCoroutine(Release(Ref<TriggerVolume>(this), body));
}

void TriggerVolume::OnTriggerExit(const Ref<engine::Collider>& other) {
    if (!Target || !other || !(ReleaseOnLeft || ReleaseOnRight) || !ObjectTags::HasTag(other->gameObject(), Tag)) return;
    const Ref<engine::Transform> volume = transform();
    float x = volume->InverseTransformPoint(other->transform()->position()).x;
    // Measures from the centre of the volume's own collider, which may sit off the origin. With
    // the centre at local x = 2 and a body at 1.5, x becomes -0.5, the left side; exactly 0 counts
    // as right.
    if (const auto own = GetComponent<engine::Collider>()) x -= volume->InverseTransformPoint(own->bounds().center()).x;
    if (!((ReleaseOnLeft && x < 0.0f) || (ReleaseOnRight && x >= 0.0f))) return;
    // Makes a pending timer stale, so the same stay is not released a second time.
    ++Generation;
    Apply(PhysicsUtil::GetBodyObject(other), true);
}

// Both references are taken by value because the routine outlives the call that starts it.
engine::Routine TriggerVolume::Release(Ref<TriggerVolume> self, Ref<GameObject> body) {
    // If a first entry gets 1 and a second gets 2, the first timer wakes, finds 2 and stops, so
    // the hold runs from the latest entry.
    const int32_t generation = ++self->Generation;
    co_yield CoroutineUtil::WaitForSeconds(self->HoldTime);
    // The volume may be destroyed during the wait, so self is tested before it is used.
    if (!self || self->Generation != generation) co_return;
    if (self->Creature) {
        const auto creature = self->Creature->GetComponent<PlayerTargetBehaviour>();
        // Something else has redirected the creature meanwhile; its target is kept and no leaving
        // event goes out.
        if (creature && creature->GetTarget() != self->Target) co_return;
    }
    self->Apply(body, true);
}

void TriggerVolume::Apply(const Ref<GameObject>& body, bool leaving) {
    if (Creature)
        if (const auto creature = Creature->GetComponent<PlayerTargetBehaviour>())
            creature->Target = leaving ? Ref<engine::Transform>() : Target;
    // With no creature, key or body to report there is nothing to publish.
    if (!Creature && Key.empty() && !PassBody) return;
    if (!Sensor || !(Sensor->SecondaryCandidate || Sensor->TargetCandidate)) return;
    // The list has two places in fixed order, creature then body; the second is null unless
    // PassBody is set.
    auto extra = std::make_shared<std::vector<Ref<GameObject>>>(
        std::vector<Ref<GameObject>>{Creature, PassBody ? body : Ref<GameObject>()});
    const engine::Box source = Target ? engine::Box(Target->gameObject()) : engine::Box();
    GameEvents::Bus().Publish(GameEvents::kObjectInteraction, engine::Box(Ref<TriggerVolume>(this)),
                              std::make_shared<InteractionEventArgs>(!leaving, source, engine::Box(Sensor),
                                                                     engine::Box(Key), engine::Box(std::move(extra))));
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::TriggerVolume;
    engine::Registration::Class<TriggerVolume>("skarvel.TriggerVolume")
        .Base<engine::Object>()
        .Field("Tag", &TriggerVolume::Tag)
        .Field("Target", &TriggerVolume::Target)
        .Field("Creature", &TriggerVolume::Creature)
        .Field("Key", &TriggerVolume::Key)
        .Field("PassBody", &TriggerVolume::PassBody)
        .Field("Sensor", &TriggerVolume::Sensor)
        .Field("ReleaseOnLeft", &TriggerVolume::ReleaseOnLeft)
        .Field("ReleaseOnRight", &TriggerVolume::ReleaseOnRight)
        .Field("HoldTime", &TriggerVolume::HoldTime)
        .Field("Generation", &TriggerVolume::Generation);
}
