/*
 * Runs a physical object from registration through impacts to breaking. Awake caches the transform
 * and body that the later callbacks use. OnEnable registers the object, announces a set flag and
 * joins its collision groups; OnDisable takes back the registration, the announcement and the
 * group subscription. A contact goes from the collision or trigger callback to SendImpact, which
 * sends a code from Impacts to the other object, and the reply or the target's surface can lead
 * through CountHit to Break.
 */
#include "framework/physics/PhysicsObject.h"

#include <cmath>

#include "core/log/Log.h"
#include "core/objects/GameObjectUtil.h"
#include "core/physics/CollisionGroup.h"
#include "core/physics/PhysicsUtil.h"
#include "core/text/StringUtil.h"
#include "engine/lang/StaticState.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/Registration.h"
#include "framework/events/FlagEventArgs.h"
#include "framework/events/GameEvents.h"
#include "framework/messages/MessageRouter.h"
#include "framework/particles/ParticleEmitter.h"
#include "framework/physics/PhysicsObjectRegistry.h"
#include "framework/physics/SurfaceTypes.h"
#include "framework/tags/ObjectTags.h"
#include "framework/tags/Tags.h"

namespace skarvel {

using engine::Collider;
using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace {

// A function-local static is built on first use, so code that runs during static initialization
// finds the event constructed.
PhysicsObject::CollidedEvent& TheCollided() {
    static PhysicsObject::CollidedEvent event;
    return event;
}

[[maybe_unused]] const bool collidedReset = engine::StaticState::Register(
    "PhysicsObject.Collided", [] { TheCollided().Clear(); }, [] { return !TheCollided().HasItems(); });

Vector2 Flat(const Vector3& v) { return {v.x, v.y}; }

} // namespace

PhysicsObject::CollidedEvent& PhysicsObject::Collided() { return TheCollided(); }

// Publishes on each call, even when the value is unchanged.
void PhysicsObject::SetFlag(bool value) {
    Flag = value;
    PublishFlag(value);
}

void PhysicsObject::PublishFlag(bool value) {
    GameEvents::Bus().Publish(GameEvents::kPhysicsFlagChanged, engine::Box(Ref<PhysicsObject>(this)),
                              std::make_shared<FlagEventArgs>(transform(), value));
}

void PhysicsObject::Awake() {
    // OnEnable adds the object again, because OnDisable takes it out of the registry.
    PhysicsObjectRegistry::Instance()->Add(Ref<PhysicsObject>(this));
    transform_ = transform();
    body_ = GetComponent<engine::Rigidbody>();
}

void PhysicsObject::Start() {
    if (body_) {
        BaseDrag = body_->drag();
        PlaneTolerance = kPlaneTolerance;
        FacingTolerance = kFacingTolerance;
        UpdateFacing();
    }
    // After this, Surface is either -1 or an id that SurfaceTypes defines.
    if (Surface != -1 && !SurfaceTypes::IsDefined(Surface)) Surface = -1;
    if (SleepAtStart && body_) body_->Sleep();
    // The pose a NaN at the very first guarded step goes back to.
    RememberPose(*transform_);
    lastWorldPosition_ = transform_->position();
    // OnEnable runs before Start and has already announced a set flag, so listeners must accept a
    // repeated true.
    if (Flag) SetFlag(true);
}

void PhysicsObject::OnEnable() {
    PhysicsObjectRegistry::Instance()->Add(Ref<PhysicsObject>(this));
    TaggedObject::OnEnable();
    if (body_) body_->set_maxAngularVelocity(kMaxAngularVelocity);
    if (Flag && transform_) PublishFlag(true);
    const auto& own = GetColliders();
    for (const Ref<GameObject>& other : IgnoreObjects) {
        // Inactive objects are passed over, but the list is walked at each enable, so one that has
        // become active by then is included.
        if (!other || !other->activeInHierarchy()) continue;
        CollisionGroup::SetIgnored(true, own, other->GetComponentsInChildren<Collider>(false));
    }
    if (CollisionGroups.empty()) {
        UpdateFacing();
        return;
    }
    // The names are split on the first enable that has any; GroupNames is used from then on, and
    // other names put into CollisionGroups later are not read.
    if (!groupsSplit_) {
        GroupNames = StringUtil::SplitNonEmpty(CollisionGroups);
        groupsSplit_ = true;
    }
    // This covers the groups as they stand now; the subscription below brings later changes.
    for (const std::string& name : GroupNames) CollisionGroup::ApplyToGroup(name, true, own);
    CollisionGroup::RegistryChanged() += CollisionGroup::RegistryEvent::HandlerType::Bind<&PhysicsObject::OnGroupChanged>(this);
    groupsSubscribed_ = true;
    UpdateFacing();
}

// Disabling announces false but keeps the flag, so pooled and carried objects come back
// as camera targets when enabled again.
void PhysicsObject::OnDisable() {
    // The registry may already be gone during scene teardown, and then there is nothing to leave.
    if (auto registry = PhysicsObjectRegistry::InstanceIfExists()) registry->Remove(Ref<PhysicsObject>(this));
    TaggedObject::OnDisable();
    if (Flag) PublishFlag(false);
    // Checks the subscription itself and not CollisionGroups, which may have changed since the
    // object was enabled.
    if (groupsSubscribed_) {
        CollisionGroup::RegistryChanged() -=
            CollisionGroup::RegistryEvent::HandlerType::Bind<&PhysicsObject::OnGroupChanged>(this);
        groupsSubscribed_ = false;
    }
}

void PhysicsObject::OnGroupChanged(const std::string& name, const bool& ignore, const std::vector<Ref<Collider>>& colliders) {
    for (const std::string& group : GroupNames) {
        if (group != name) continue;
        CollisionGroup::SetIgnored(ignore, colliders, GetColliders());
        // Stops at the first match, so a name listed twice is applied once.
        return;
    }
}

void PhysicsObject::UpdateFacing() {
    if (!KeepFacing || !body_) return;
    const float yaw = transform_->eulerAngles().y;
    // DeltaAngle wraps the yaw: 350 is 10 degrees from 0 and gives 0, while 120 gives 180. Exactly
    // 90 also gives 180.
    Facing = std::abs(engine::Mathf::DeltaAngle(yaw, 0.0f)) < 90.0f ? 0 : 180;
}

void PhysicsObject::OnCollisionEnter(const engine::Collision& collision) {
    if (!Impacts.empty()) HandleCollision(collision);
    // Raised for objects without impacts too, and after the object's own impact is handled, so a
    // listener may receive one that has just broken.
    if (TheCollided().HasItems()) TheCollided().Invoke(Ref<PhysicsObject>(this), collision);
}

void PhysicsObject::HandleCollision(const engine::Collision& collision) {
    if (!body_ || Impacts.empty()) return;
    // Compares squares to avoid a root: a speed of 0.9 gives 0.81 and stops here.
    if (Velocity.sqrMagnitude() < 1.0f) return;
    const Vector2 relative = Flat(collision.relativeVelocity());
    const Ref<GameObject> other = PhysicsUtil::GetBodyObject(collision.collider());
    if (ObjectTags::HasTag(other, Tags::Player)) {
        const Vector2 normal = Flat(PhysicsUtil::AverageContactNormal(&collision));
        // Against the player, the relative velocity must lie within kPlayerContactAngle of the
        // averaged contact normal, so a glancing touch sends nothing.
        if (Vector2::Angle(normal, relative) > kPlayerContactAngle) return;
    }
    // The smaller speed counts. An object moving at 2 that is struck at a relative 9 hits with 2,
    // so it gains nothing from the other's speed; one moving at 6 that catches up at a relative 2
    // also hits with 2.
    SendImpact(other, std::min(Flat(Velocity).magnitude(), relative.magnitude()));
}

void PhysicsObject::OnTriggerEnter(const Ref<Collider>& other) {
    if (Impacts.empty() || !body_ || Velocity.sqrMagnitude() < 1.0f) return;
    // A trigger supplies no contact normal or relative velocity, so the object's own speed is used
    // and the player's angle test does not apply.
    SendImpact(PhysicsUtil::GetBodyObject(other), Flat(Velocity).magnitude());
}

void PhysicsObject::SendImpact(const Ref<GameObject>& target, float speed) {
    // Reads entry 0 directly, so callers must have ruled out an empty table.
    if (speed < Impacts[0].MinSpeed) return;
    // The first entry after entry 0 whose minimum exceeds the speed, else the last: the
    // content's tables are tuned for this reading, so it stays.
    size_t i = 1;
    while (i < Impacts.size() && !(Impacts[i].MinSpeed > speed)) ++i;
    // With minimums 2, 5 and 9, a speed of 3 takes entry 1 and a speed of 6 takes entry 2. A speed
    // of 12 runs past the end and is brought back to entry 2. A table of one row gives entry 0.
    if (i >= Impacts.size()) i = Impacts.size() - 1;
    const int32_t result = MessageRouter::Send(engine::Box(Ref<PhysicsObject>(this)), target, Impacts[i].Code);
    // The surface is looked at only when the reply carries no hit bits, so one impact counts at
    // most once. A MinBreakSurface of -1 turns the surface test off.
    if ((result & kHitResultBits) != 0) {
        CountHit();
    } else if (MinBreakSurface != -1 && target && SurfaceTypes::GetSurfaceId(target) >= MinBreakSurface) {
        CountHit();
    }
}

void PhysicsObject::CountHit() {
    if (!BreakPrefab) return;
    // Zero means hits never break the object. From 3, the hits leave 2, 1 and 0, and the third one
    // breaks it; a negative value breaks on the first.
    if (HitsToBreak != 0) {
        HitsToBreak -= 1;
        if (HitsToBreak <= 0) Break();
    }
}

void PhysicsObject::Break() {
    if (Broken) return;
    // Set before anything is spawned, so another call made before the object is gone leaves no
    // second debris.
    Broken = true;
    const auto debris = engine::Object::Instantiate(BreakPrefab, transform_->position(), Quaternion::identity());
    // The debris flies and spins with the object's motion along the play axis.
    for (const auto& emitter : debris->GetComponentsInChildren<ParticleEmitter>()) {
        // The prefab's values act as factors: an emitter x velocity of 0.5 on an object moving at
        // -4 becomes -2, and the spin reverses with it. Without motion along x, both become 0.
        emitter->Velocity.x *= Velocity.x;
        emitter->AngularVelocity *= Velocity.x;
    }
    GameObjectUtil::DestroyWithMessage(gameObject());
}

} // namespace skarvel

// Run-time state such as Velocity, Facing and Broken is not among the registered fields.
ENGINE_REGISTRATION {
    using skarvel::PhysicsObject;
    engine::Registration::Class<PhysicsObject>("skarvel.PhysicsObject")
        .Base<skarvel::TaggedObject>()
        .Base<engine::Object>()
        .Base<skarvel::ITagSource>()
        .Field("Surface", &PhysicsObject::Surface)
        .Field("LockPlane", &PhysicsObject::LockPlane)
        .Field("PlaneZ", &PhysicsObject::PlaneZ)
        .Field("KeepFacing", &PhysicsObject::KeepFacing)
        .Field("SleepAtStart", &PhysicsObject::SleepAtStart)
        .Field("ExtraGravity", &PhysicsObject::ExtraGravity)
        .Field("DragSpeed", &PhysicsObject::DragSpeed)
        .Field("IgnoreObjects", &PhysicsObject::IgnoreObjects)
        .Field("CollisionGroups", &PhysicsObject::CollisionGroups)
        .Field("Impacts", &PhysicsObject::Impacts)
        .Field("BreakPrefab", &PhysicsObject::BreakPrefab)
        .Field("HitsToBreak", &PhysicsObject::HitsToBreak)
        .Field("MinBreakSurface", &PhysicsObject::MinBreakSurface)
        .Field("Flag", &PhysicsObject::Flag)
        .Field("CarryMode", &PhysicsObject::CarryMode)
        .Field("CarryPrefab", &PhysicsObject::CarryPrefab)
        .Field("ImpulseFactor", &PhysicsObject::ImpulseFactor)
        .Field("ImpactSounds", &PhysicsObject::ImpactSounds)
        .Field("NextImpactSoundTime", &PhysicsObject::NextImpactSoundTime);
}
