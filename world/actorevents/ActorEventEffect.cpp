/*
 * Reacts to one named event on the actor's bus with up to three effects, in this order: particles,
 * a change of the children's active state, and a spawned prefab. SetListening adds or removes the
 * subscription, and OnEvent runs the effects while the component is enabled. A spawned object is
 * first turned into the side view and then given a velocity and spin that follow the actor's
 * facing.
 */
#include "world/actorevents/ActorEventEffect.h"

#include <cmath>

#include "actors/events/ActorEventBus.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "core/objects/GameObjectUtil.h"
#include "core/physics/CollisionIgnore.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "framework/groups/TaggedObject.h"

namespace skarvel {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

void ActorEventEffect::OnEnable() {
    ActorComponent::OnEnable();
    // Puts the children in the state opposite to the one the event will set, so that the event has
    // a visible result. Enabling the component again resets them the same way; the toggle mode
    // leaves them as they are.
    if (ChildrenMode == kChildrenHide) GameObjectUtil::SetChildrenActive(gameObject(), true);
    else if (ChildrenMode == kChildrenShow) GameObjectUtil::SetChildrenActive(gameObject(), false);
}

// The same handler is passed for both values of the flag, so a call with false takes back what a
// call with true added. EventName must therefore not change between the two calls.
void ActorEventEffect::SetListening(bool on) {
    ActorComponent::SetListening(on);
    if (!Events || EventName.empty()) return;
    Events->Listen<engine::EventArgs>(
        EventName, engine::EventHandler<engine::EventArgs>::Bind<&ActorEventEffect::OnEvent>(Ref<ActorEventEffect>(this)),
        on);
}

void ActorEventEffect::OnEvent(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    if (!enabled()) return;
    if (PlayParticles)
        if (const auto particles = GetComponent<engine::ParticleSystem>()) particles->Play();
    SwitchChildren();
    if (Prefab) Spawn();
}

void ActorEventEffect::SwitchChildren() {
    switch (ChildrenMode) {
    case kChildrenToggle:
        // The first child's own active flag speaks for the whole group. If the first is on and the
        // second off, both end up off, so a mixed group becomes uniform; without children nothing
        // happens.
        if (const auto first = GameObjectUtil::GetFirstChild(transform()))
            GameObjectUtil::SetChildrenActive(gameObject(), !first->gameObject()->activeSelf());
        break;
    case kChildrenShow: GameObjectUtil::SetChildrenActive(gameObject(), true); break;
    case kChildrenHide: GameObjectUtil::SetChildrenActive(gameObject(), false); break;
    default: break;
    }
}

void ActorEventEffect::Spawn() {
    const Ref<engine::Transform> at = SpawnPoint ? SpawnPoint : transform();
    const Ref<GameObject> instance = engine::Object::Instantiate(Prefab, at->position(), at->rotation());
    if (!instance) return;
    // The instance may appear inside the actor's colliders; without this pause in their collisions
    // the two would push each other apart.
    if (const auto actor = Actor()) CollisionIgnore::IgnoreObjectsFor(actor->gameObject(), instance, kIgnoreSeconds);
    if (!SpawnTag.empty())
        if (const auto tagged = instance->GetComponent<TaggedObject>()) tagged->SetTag(SpawnTag);

    // Into the side view: facing right or left, rolled only where the body may roll.
    const auto body = instance->GetComponent<engine::Rigidbody>();
    const Vector3 euler = instance->transform()->eulerAngles();
    // The remainder keeps the sign of its input, so negative angles are shifted into the range
    // from 0 to 360: -150 becomes 210.
    float yaw = std::fmod(euler.y, 360.0f);
    if (yaw < 0.0f) yaw += 360.0f;
    const bool rollFrozen =
        body && engine::HasFlag(body->constraints(), engine::RigidbodyConstraints::FreezeRotationZ);
    // Yaw snaps to 180 when it lies less than 90 degrees from it, otherwise to 0: 210 gives 180,
    // while 300 and exactly 90 give 0. Pitch is dropped, and roll is kept unless the body freezes
    // it.
    instance->transform()->set_eulerAngles({0.0f, std::abs(yaw - 180.0f) < 90.0f ? 180.0f : 0.0f, rollFrozen ? 0.0f : euler.z});
    if (!body) return;
    const float side = Orientation ? ActorOrientation::Directions()[Orientation->Facing()].x : 1.0f;
    // A velocity change ignores mass, so the configured numbers are speeds. With a facing
    // direction whose x is -1, a Velocity of (3, 2, 0) becomes (-3, 2, 0), and the spin about z is
    // reversed to mirror it.
    body->AddForce({Velocity.x * side, Velocity.y, Velocity.z}, engine::ForceMode::VelocityChange);
    body->AddTorque({Torque.x, Torque.y, Torque.z * side}, engine::ForceMode::VelocityChange);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ActorEventEffect;
    const engine::FieldOptions inject{.attributes = skarvel::InjectAttribute::Mark()};
    engine::Registration::Class<ActorEventEffect>("skarvel.ActorEventEffect")
        .Base<skarvel::ActorComponent>()
        .Field("EventName", &ActorEventEffect::EventName)
        .Field("PlayParticles", &ActorEventEffect::PlayParticles)
        .Field("ChildrenMode", &ActorEventEffect::ChildrenMode)
        .Field("Prefab", &ActorEventEffect::Prefab)
        .Field("SpawnTag", &ActorEventEffect::SpawnTag)
        .Field("SpawnPoint", &ActorEventEffect::SpawnPoint)
        .Field("Velocity", &ActorEventEffect::Velocity)
        .Field("Torque", &ActorEventEffect::Torque)
        .Field("Orientation", &ActorEventEffect::Orientation, inject);
}
