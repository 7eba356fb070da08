/*
 * Turns collision and trigger contacts of an actor into a command when they pass a chain of
 * filters. SetListening subscribes to the contact events that TriggerMode can accept. OnCollision
 * and OnTrigger do the checks special to their kind, work out a contact velocity and hand over to
 * Filter, which applies the shared tests and runs the command. A zero contact point tells Filter
 * that there is none.
 */
#include "world/actorevents/ContactFilterCommand.h"

#include <cmath>
#include <vector>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/root/ActorRoot.h"
#include "core/objects/ObjectRoots.h"
#include "core/physics/PhysicsUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Ref;
using engine::Vector3;

void ContactFilterCommand::SetListening(bool on) {
    ActorBehaviour::SetListening(on);
    const auto actor = Actor();
    if (!Events || !actor) return;
    const Ref<ContactFilterCommand> self(this);
    // Mode 1 accepts triggers alone, and a collision event comes from solid colliders, so it is
    // not subscribed.
    if (TriggerMode != 1)
        Events->Listen<CollisionContactInfo>(
            ActorEvents::Name(ActorEvents::kCollisionEnter),
            engine::EventHandler<CollisionContactInfo>::Bind<&ContactFilterCommand::OnCollision>(self), on);
    const auto own = actor->GetComponent<engine::Collider>();
    // When solid objects are wanted, trigger events matter just if the actor's own collider is a
    // trigger, since it then meets solid colliders through them. This choice is made again when
    // listening stops, so the mode and the collider's trigger flag must be the same as when it
    // began.
    if (TriggerMode == 2 && !(own && own->isTrigger())) return;
    Events->Listen<RelayContactInfo>(ActorEvents::Name(ActorEvents::kTriggerEnter),
                                     engine::EventHandler<RelayContactInfo>::Bind<&ContactFilterCommand::OnTrigger>(self),
                                     on);
}

void ContactFilterCommand::OnCollision(const engine::Box&, const std::shared_ptr<CollisionContactInfo>& contact) {
    if (Command.empty() || !contact || !contact->Collision()) return;
    const engine::Collision* collision = contact->Collision();
    // The full range from 0 to 180 accepts every angle, so the mean normal is computed for a
    // narrower range alone. A normal pointing straight up gives 0, a horizontal one 90 and one
    // pointing down 180.
    if (NormalAngle->Min > 0.0f || NormalAngle->Max < 180.0f) {
        const float angle = Vector3::Angle(Vector3::up(), PhysicsUtil::AverageContactNormal(collision));
        if (!NormalAngle->Contains(angle)) return;
    }
    Filter(*contact, collision->relativeVelocity(), PhysicsUtil::AverageContactPoint(collision));
}

void ContactFilterCommand::OnTrigger(const engine::Box&, const std::shared_ptr<RelayContactInfo>& contact) {
    if (Command.empty() || !contact || !contact->Collider()) return;
    if (!ObjectRoots::MatchesMode(TriggerMode, contact->Collider()->isTrigger())) return;
    Vector3 velocity = Vector3::zero();
    // A trigger contact brings no relative velocity, so it is built from the two bodies, with a
    // missing body counted as at rest. Touched at 3 and own at -2 along x gives 5. Other speed
    // sources are read in Filter.
    if (SpeedSource == kContactSpeed) {
        const auto touched = contact->Rigidbody();
        const auto own = Actor() ? Actor()->GetComponent<engine::Rigidbody>() : Ref<engine::Rigidbody>();
        if (touched && own) velocity = touched->velocity() - own->velocity();
        else if (touched) velocity = touched->velocity();
        else if (own) velocity = own->velocity();
    }
    Filter(*contact, velocity, Vector3::zero());
}

void ContactFilterCommand::Filter(const ContactInfo& contact, const Vector3& velocity, const Vector3& point) {
    const auto actor = Actor();
    if (!actor) return;
    if (!ObjectRoots::MatchesMode(RigidbodyMode, static_cast<bool>(contact.Rigidbody()))) return;
    if (!ObjectRoots::MatchesMode(JointMode, static_cast<bool>(contact.HingeJoint()))) return;
    // With the default limits no speed could fail, so the test is skipped. Both limits are
    // inclusive: a speed equal to MinSpeed or MaxSpeed passes.
    if (MinSpeed > 0.0f || std::isfinite(MaxSpeed)) {
        float speed = velocity.magnitude();
        if (SpeedSource == kActorSpeed) {
            const auto own = actor->GetComponent<engine::Rigidbody>();
            speed = own ? own->velocity().magnitude() : 0.0f;
        } else if (SpeedSource == kTouchedSpeed) {
            speed = contact.Rigidbody() ? contact.Rigidbody()->velocity().magnitude() : 0.0f;
        }
        if (speed < MinSpeed || speed > MaxSpeed) return;
    }
    // An empty TagFilter switches the tag test off, whatever TagMode says.
    if (!TagFilter.empty() && !ObjectRoots::MatchesMode(TagMode, ObjectTags::HasTag(contact.Root(), TagFilter))) return;
    engine::Box argument(contact.Root());
    if (PassContactPoint && !(point == Vector3::zero()))
        argument = engine::Box(Vector3(point.x, point.y, 0.0f) - actor->transform()->position());
    // For a contact at (5, 2, 1) and an actor at (3, 1, 0) the argument is (2, 1, 0), because the
    // point's z is set to 0 before the subtraction. Trigger contacts have no point, so they pass
    // the touched root object even when PassContactPoint is set.
    actor->RunCommandFrom(Command, SharedHandle(Ref<ContactFilterCommand>(this)), std::vector<engine::Box>{argument});
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ContactFilterCommand;
    engine::Registration::Class<ContactFilterCommand>("skarvel.ContactFilterCommand")
        .Base<skarvel::ActorBehaviour>()
        .Field("Command", &ContactFilterCommand::Command)
        .Field("PassContactPoint", &ContactFilterCommand::PassContactPoint)
        .Field("SpeedSource", &ContactFilterCommand::SpeedSource)
        .Field("MinSpeed", &ContactFilterCommand::MinSpeed)
        .Field("MaxSpeed", &ContactFilterCommand::MaxSpeed)
        .Field("NormalAngle", &ContactFilterCommand::NormalAngle)
        .Field("TagFilter", &ContactFilterCommand::TagFilter)
        .Field("TagMode", &ContactFilterCommand::TagMode)
        .Field("TriggerMode", &ContactFilterCommand::TriggerMode)
        .Field("RigidbodyMode", &ContactFilterCommand::RigidbodyMode)
        .Field("JointMode", &ContactFilterCommand::JointMode);
}
