/*
 * Finds the objects inside spheres around the actor, pushes their bodies, sends each a message
 * code and returns the outcome as flags. ApplyAreaImpulse first collects the objects of all
 * spheres, then counts the dynamic bodies, and only then calls Strike with each one's share of the
 * force. The share depends on the full count, so searching and striking cannot be merged into one
 * loop. The buffers are members reused from call to call, and their contents matter only during
 * one call.
 */
#include "actions/attack/ImpulseModule.h"

#include <algorithm>

#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "actors/sensing/LayerFilter.h"
#include "core/physics/CollisionIgnore.h"
#include "core/physics/PhysicsUtil.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "framework/messages/MessageRouter.h"
#include "framework/physics/PhysicsObject.h"
#include "framework/tags/ObjectTags.h"
#include "framework/tags/Tags.h"

namespace skarvel {

using engine::Ref;
using engine::Vector3;

namespace {

bool IsDynamic(const Ref<engine::Rigidbody>& body) { return body && !body->isKinematic(); }

// Bits are tested one by one, so several flags can result: 0x8400 gives Damaged and Defeated, 12
// in all. Other bits are dropped.
AreaHitFlags FromAnswer(int32_t answer) {
    AreaHitFlags flags = AreaHitFlags::None;
    if (answer & 0x400) flags |= AreaHitFlags::Damaged;
    if (answer & 0x8000) flags |= AreaHitFlags::Defeated;
    if (answer & 0x10000) flags |= AreaHitFlags::ResponseA;
    if (answer & 0x20000) flags |= AreaHitFlags::ResponseB;
    return flags;
}

} // namespace

// Appends to hits and exclude without clearing them. In list mode there is no exclude set, so an
// object inside two spheres is listed twice, counted twice and struck twice, with a continuous
// force instead of an impulse.
AreaHitFlags ImpulseModule::ApplyAreaImpulse(int32_t code, const Spheres& spheres, ObjectSet* exclude, bool skipGround,
                                             ObjectList* hits, bool listMode, float force, const Vector3& direction) {
    const engine::ForceMode mode = listMode ? engine::ForceMode::Force : engine::ForceMode::Impulse;
    if (listMode) {
        exclude = nullptr;
        // Without an exclude set the bodies are counted from hits, so a list is needed even if the
        // caller gave none.
        if (!hits) {
            freshHits_.clear();
            hits = &freshHits_;
        }
    } else if (!exclude) {
        // An empty set of its own still keeps one call from striking an object twice.
        freshExclude_.clear();
        exclude = &freshExclude_;
    }
    const auto& actorObject = Actor->gameObject();
    const Vector3 position = Actor->transform()->position();
    const float facingX = ActorOrientation::Directions()[Orientation->Facing()].x;
    const float scaleX = Actor->transform()->localScale().x;
    const int32_t mask = LayerFilter->GetSensingMask();

    // Only ever grows, so the inner lists keep their memory; the loops stop at spheres.size() and
    // never read the surplus.
    if (found_.size() < spheres.size()) found_.resize(spheres.size());
    centres_.resize(spheres.size());
    for (size_t i = 0; i < spheres.size(); ++i) {
        const HitSphere& sphere = *spheres[i];
        ObjectList& list = found_[i];
        list.clear();
        centres_[i] = position + Orientation->MirrorAndScale(sphere.Offset, facingX);
        // Returns no more colliders than the buffer can hold. The radius follows the actor's x
        // scale: 0.5 at scale 2 searches 1.0.
        const int32_t count = engine::Physics::OverlapSphereNonAlloc(
            centres_[i], sphere.Radius * scaleX, colliders_, mask, engine::QueryTriggerInteraction::Collide);
        for (int32_t c = 0; c < count; ++c) {
            const auto& collider = colliders_[static_cast<size_t>(c)];
            auto object = PhysicsUtil::GetBodyObject(collider);
            if (!object || object == actorObject) continue;
            // Several colliders can belong to one body, which must be listed once per sphere.
            if (std::find(list.begin(), list.end(), object) != list.end()) continue;
            if (exclude) {
                if (std::find(exclude->begin(), exclude->end(), object) != exclude->end()) continue;
                // Added at once, so the first sphere in order that finds an object keeps it, and
                // that sphere's centre and factors apply.
                exclude->push_back(object);
            }
            list.push_back(object);
            if (hits) hits->push_back(object);
        }
        // Drops the references, so the buffer does not hold on to colliders between calls.
        std::fill_n(colliders_.begin(), count, Ref<engine::Collider>());
    }

    // Bodies of earlier strikes in the caller's set share the force too.
    int32_t shares = 0;
    if (exclude) {
        for (const auto& object : *exclude)
            if (object && IsDynamic(object->GetComponent<engine::Rigidbody>())) ++shares;
    } else {
        for (const auto& object : *hits)
            if (object && IsDynamic(object->GetComponent<engine::Rigidbody>())) ++shares;
    }

    const bool actorIsPlayer = ObjectTags::HasTag(actorObject, Tags::Player);
    AreaHitFlags flags = AreaHitFlags::None;
    for (size_t i = 0; i < spheres.size(); ++i) {
        if (found_[i].empty()) continue;
        Vector3 baseDirection = direction;
        float baseForce = force;
        if (const auto* impulse = dynamic_cast<const ImpulseSphere*>(spheres[i].get())) {
            // The result is normalized below, so DirectionScale turns the push without changing
            // its strength; ForceFactor does that.
            baseDirection = Vector3::Scale(impulse->DirectionScale, direction);
            baseForce = impulse->ForceFactor * force;
        }
        // A force of 100 over four dynamic bodies gives 25 each. With no such body the share is 0,
        // which avoids dividing by zero.
        const Vector3 impulse = baseDirection.normalized() * (shares > 0 ? baseForce / static_cast<float>(shares) : 0.0f);
        for (const auto& object : found_[i])
            if (object) flags |= Strike(*object, centres_[i], impulse, skipGround, mode, code, actorIsPlayer);
    }
    return flags;
}

// Pushes a dynamic body unless it is the ground to be skipped; anything else is only noted as
// touched. The message code is sent in both cases.
AreaHitFlags ImpulseModule::Strike(engine::GameObject& object, const Vector3& centre, const Vector3& impulse,
                                   bool skipGround, engine::ForceMode mode, int32_t code, bool actorIsPlayer) {
    const Ref<engine::GameObject> target(&object);
    AreaHitFlags flags = AreaHitFlags::None;
    const auto body = object.GetComponent<engine::Rigidbody>();
    const bool isGround = skipGround && Ground && Ground->GroundObject == target;
    if (IsDynamic(body) && !isGround) {
        // Stopping the body first makes the push independent of its earlier motion; the player's
        // strikes add to that motion instead.
        if (!actorIsPlayer) body->set_velocity(Vector3::zero());
        const auto physicsObject = object.GetComponent<PhysicsObject>();
        const float factor = physicsObject ? physicsObject->ImpulseFactor : 1.0f;
        // Applied at the point of the bounds nearest the sphere's centre, so a push off the centre
        // of mass also turns the body.
        body->AddForceAtPosition(impulse * factor, body->ClosestPointOnBounds(centre), mode);
        flags |= AreaHitFlags::PushedBody;
        if (!actorIsPlayer && (ObjectTags::HasTag(target, Tags::Movable) || ObjectTags::HasTag(target, Tags::Platform)))
            CollisionIgnore::IgnoreAllFor(Ref<engine::Component>(Actor), Ref<engine::Component>(body), kCollisionPause);
    } else {
        const auto collider = object.GetComponent<engine::Collider>();
        flags |= collider && collider->isTrigger() ? AreaHitFlags::TouchedTrigger : AreaHitFlags::TouchedSolid;
    }
    return flags | FromAnswer(MessageRouter::Send(engine::Box(Actor), target, code));
}

// Compares the bottoms of the spheres, not their centres. The default attack spheres end at 0,
// -0.5 and -1, which gives (0.75, -1, 0). On a tie the earlier sphere stays, and an empty list
// gives zero.
Vector3 ImpulseModule::GetLowestPoint(const Spheres& spheres) {
    const HitSphere* lowest = nullptr;
    for (const auto& sphere : spheres)
        if (sphere && (!lowest || sphere->Offset.y - sphere->Radius < lowest->Offset.y - lowest->Radius))
            lowest = sphere.get();
    return lowest ? lowest->Offset + Vector3(0.0f, -lowest->Radius, 0.0f) : Vector3::zero();
}

} // namespace skarvel

// ImpulseSphere names HitSphere as its base, so Offset and Radius are registered only once.
ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<HitSphere>("skarvel.HitSphere")
        .Field("Offset", &HitSphere::Offset)
        .Field("Radius", &HitSphere::Radius)
        .Constructor<>();
    engine::Registration::Class<ImpulseSphere>("skarvel.ImpulseSphere")
        .Base<HitSphere>()
        .Field("ForceFactor", &ImpulseSphere::ForceFactor)
        .Field("DirectionScale", &ImpulseSphere::DirectionScale)
        .Constructor<>();
    engine::Registration::Class<ImpulseModule>("skarvel.ImpulseModule")
        .Base<ActorModule>()
        .Field("Orientation", &ImpulseModule::Orientation, inject)
        .Field("Ground", &ImpulseModule::Ground, inject)
        .Field("LayerFilter", &ImpulseModule::LayerFilter, inject)
        .Constructor<>();
}
