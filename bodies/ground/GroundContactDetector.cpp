/*
 * Keeps the set of accepted colliders and derives the actor's ground state from it and from held
 * joints. Enter events pass through the filters in OnContact, then start or change the ground;
 * exits, removed joints and the pruning in FixedUpdate end it once neither a collider nor a joint
 * is left. Results go out as events on the actor's bus, while angle, normal and contact count are
 * written straight into the ground module. Initialize has to fetch the channels first, since
 * without them state changes raise nothing.
 */
#include "bodies/ground/GroundContactDetector.h"

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "core/physics/CollisionIgnore.h"
#include "core/physics/PhysicsUtil.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Ref;

int32_t GroundContactDetector::ContactCount() const {
    return static_cast<int32_t>(contacts_.size()) + (HoldsJoint() ? 1 : 0);
}

void GroundContactDetector::Initialize() {
    ActorEventBehaviour::Initialize();
    grounded_ = Events->GetEvent<SurfaceContactArgs>(ActorEvents::Name(ActorEvents::kGroundContactBegan));
    ungrounded_ = Events->GetEvent<engine::EventArgs>(ActorEvents::Name(ActorEvents::kGroundContactEnded));
    groundChanged_ = Events->GetEvent<SurfaceContactArgs>(ActorEvents::Name(ActorEvents::kGroundChanged));
    surfaceContact_ = Events->GetEvent<SurfaceContactArgs>(ActorEvents::Name(ActorEvents::kSurfaceContact));
}

void GroundContactDetector::SetListening(bool on) {
    ActorEventBehaviour::SetListening(on);
    const Ref<GroundContactDetector> self(this);
    using Contact = engine::EventHandler<CollisionContactInfo>;
    using Joint = engine::EventHandler<JointEventArgs>;
    Events->Listen<CollisionContactInfo>(ActorEvents::Name(ActorEvents::kCollisionEnter),
                                         Contact::Bind<&GroundContactDetector::OnContact>(self), on);
    Events->Listen<CollisionContactInfo>(ActorEvents::Name(ActorEvents::kCollisionExit),
                                         Contact::Bind<&GroundContactDetector::OnContactLost>(self), on);
    Events->Listen<JointEventArgs>(ActorEvents::Name(ActorEvents::kJointAdded),
                                   Joint::Bind<&GroundContactDetector::OnJointAdded>(self), on);
    Events->Listen<JointEventArgs>(ActorEvents::Name(ActorEvents::kJointRemoved),
                                   Joint::Bind<&GroundContactDetector::OnJointRemoved>(self), on);
    Events->Listen<engine::EventArgs>(ActorEvents::Name(ActorEvents::kRelayedEvent1),
                                      engine::EventHandler<engine::EventArgs>::Bind<&GroundContactDetector::OnClear>(self),
                                      on);
}

void GroundContactDetector::FixedUpdate() { Prune(); }

void GroundContactDetector::OnContact(const engine::Box&, const std::shared_ptr<CollisionContactInfo>& contact) {
    if (!contact || !contact->Collider()) return;
    const auto collider = contact->Collider();
    const engine::Vector3 normal = PhysicsUtil::AverageContactNormal(contact->Collision());
    if (!IgnoredTags.empty() && ObjectTags::HasAnyTag(collider->gameObject(), IgnoredTags)) return;
    if (const auto body = Actor()->GetComponent<engine::Rigidbody>(); body && CollisionIgnore::IsIgnored(body, collider))
        return;
    // Only x and y count. A floor normal of (0, 1) gives 0 degrees and a wall normal of (1, 0)
    // gives 90, so a MaxAngle of 60 keeps the floor and refuses the wall. The infinite default
    // refuses no finite angle.
    const float angle = engine::Vector2::Angle(engine::Vector2(normal.x, normal.y), engine::Vector2(0.0f, 1.0f));
    if (angle >= MaxAngle) return;
    const auto object = PhysicsUtil::GetBodyObject(collider);
    // Listeners get this same object and can refuse the contact through it, so it is checked after
    // the call and before any state changes.
    auto args = std::make_shared<SurfaceContactArgs>(std::string(), object, collider);
    if (surfaceContact_) surfaceContact_->Invoke(engine::Box(Ref<GroundContactDetector>(this)), args);
    if (!args->Accepted()) return;
    // Written before the ground events go out, so their listeners already read the new contact's
    // angle and normal.
    if (Ground) {
        Ground->GroundAngle = angle;
        Ground->GroundNormal = engine::Vector2(normal.x, normal.y);
    }
    if (isGrounded_)
        ChangeGround(object, collider);
    else
        BecomeGrounded(object, collider);
    // The set holds a collider once, however often it enters. It is added after the ground event,
    // so listeners of that event still see the count without it.
    contacts_.insert(collider);
    WriteCount();
}

void GroundContactDetector::OnContactLost(const engine::Box&, const std::shared_ptr<CollisionContactInfo>& contact) {
    // A contact refused in OnContact was never stored, so erase returns 0 and its exit cannot end
    // the ground state.
    if (!contact || !contacts_.erase(contact->Collider())) return;
    WriteCount();
    if (contacts_.empty() && !HoldsJoint()) LeaveGround();
}

// A joint grounds the actor only when nothing else does, and with no collider to report. It is not
// entered in contacts_; HoldsJoint() keeps the state alive instead.
void GroundContactDetector::OnJointAdded(const engine::Box&, const std::shared_ptr<JointEventArgs>& args) {
    if (!isGrounded_ && args && args->ConnectedObject()) BecomeGrounded(args->ConnectedObject(), {});
}

void GroundContactDetector::OnJointRemoved(const engine::Box&, const std::shared_ptr<JointEventArgs>&) {
    // Should the joint module still report a joint during this event, Prune ends the ground state
    // on a later physics step.
    if (isGrounded_ && contacts_.empty() && !HoldsJoint()) LeaveGround();
}

// Leaves the ground whatever joint is held, and raises the event even if the actor was not
// grounded.
void GroundContactDetector::OnClear(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    contacts_.clear();
    WriteCount();
    LeaveGround();
}

void GroundContactDetector::Prune() {
    if (!isGrounded_) return;
    const size_t before = contacts_.size();
    // Catches colliders that went away without an exit event. The null test comes first because a
    // destroyed collider has no object to ask.
    std::erase_if(contacts_, [](const Ref<engine::Collider>& c) { return !c || !c->gameObject()->activeInHierarchy(); });
    if (contacts_.size() != before) WriteCount();
    if (contacts_.empty() && !HoldsJoint()) LeaveGround();
}

// The fields are set before the event is raised, so a listener that queries the detector gets the
// new state.
void GroundContactDetector::BecomeGrounded(const Ref<engine::GameObject>& object, const Ref<engine::Collider>& collider) {
    isGrounded_ = true;
    groundObject_ = object;
    surfaceName_ = GroundContactModule::GetSurfaceName(object);
    if (grounded_)
        grounded_->Invoke(engine::Box(Ref<GroundContactDetector>(this)),
                          std::make_shared<SurfaceContactArgs>(surfaceName_, object, collider));
}

void GroundContactDetector::ChangeGround(const Ref<engine::GameObject>& object, const Ref<engine::Collider>& collider) {
    // Another collider of the same object is no new ground: stepping between two colliders of one
    // body raises nothing.
    if (object == groundObject_) return;
    groundObject_ = object;
    surfaceName_ = GroundContactModule::GetSurfaceName(object);
    if (groundChanged_)
        groundChanged_->Invoke(engine::Box(Ref<GroundContactDetector>(this)),
                               std::make_shared<SurfaceContactArgs>(surfaceName_, object, collider));
}

void GroundContactDetector::LeaveGround() {
    isGrounded_ = false;
    groundObject_ = {};
    surfaceName_.clear();
    if (ungrounded_) ungrounded_->Invoke(engine::Box(Ref<GroundContactDetector>(this)), std::make_shared<engine::EventArgs>());
}

// Leaves joints out, unlike ContactCount(): two colliders and a held joint give 2 here and 3
// there.
void GroundContactDetector::WriteCount() {
    if (Ground) Ground->ContactCount = static_cast<int32_t>(contacts_.size());
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<GroundContactDetector>("skarvel.GroundContactDetector")
        .Base<ActorEventBehaviour>()
        .Field("MaxAngle", &GroundContactDetector::MaxAngle)
        .Field("IgnoredTags", &GroundContactDetector::IgnoredTags)
        .Field("Ground", &GroundContactDetector::Ground, inject)
        .Field("JointModule", &GroundContactDetector::JointModule, inject);
}
