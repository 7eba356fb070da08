#pragma once
// A heavy, physics-driven prop (a falling log, a swinging weight) that crushes what it
// lands on or rolls over fast enough: it sends the crush code to the body it hit,
// stops colliding with some bodies for good and flattens squashable ones. A prop
// held kinematic can be dropped by its release routine.

#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class CrushHazard : public engine::MonoBehaviour {
public:
    /// The layer a squashed body's colliders move to.
    static constexpr int32_t kSquashedLayer = 16;

    /// Minimum speed of the prop at the contact point; raised for players, then creatures.
    float MinContactSpeed = 2.0f;
    float MinContactSpeedPlayer = 5.0f;
    float MinContactSpeedCreature = 15.0f;
    /// Largest angle (degrees) between the push direction and the prop's velocity.
    float MaxVelocityAngle = 120.0f;
    /// Smallest angle (degrees) between world up and the push direction.
    float MinBelowAngle = 100.0f;
    /// Point and relative speed needed against an airborne actor or one standing on the prop.
    float MinActorSpeed = 20.0f;
    /// Trigger path: the linear or the angular speed the prop must reach.
    float TriggerMinSpeed = 10.0f;
    float TriggerMinAngularSpeed = 2.0f;
    /// Impulse and torque about world z added when the release frees the prop.
    engine::Vector3 ReleaseImpulse;
    float ReleaseTorque = 0.0f;

    void Awake() override;
    /// Without a body of its own the prop logs once and stays off.
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override { TestCrush(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { TestCrush(collision); }
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override { TestTriggerCrush(other); }

    /// The collision path: a fast contact from above crushes the other body.
    void TestCrush(const engine::Collision& collision);
    /// The trigger path: a fast or spinning prop crushes what enters below its pivot.
    void TestTriggerCrush(const engine::Ref<engine::Collider>& other);
    /// Drops a kinematic prop: sound, impulse and torque, and its first joint a second later.
    engine::Routine Release();

private:
    /// The prop's velocity at the contact point before the contact was resolved.
    engine::Vector3 ImpactVelocity(const engine::Collision& collision, const engine::Vector3& point) const;
    /// Whether the actor checks let the contact crush the other body.
    bool PassesActorChecks(const engine::Ref<engine::GameObject>& other, const engine::Collision& collision,
                           float pointSpeed) const;
    /// Stops the prop colliding with the body for good, whoever else holds or frees the pairs.
    void IgnoreForGood(const engine::Ref<engine::Rigidbody>& other);
    /// Flattens a squash-tagged body under the prop moving at velocity.
    void Squash(const engine::Ref<engine::GameObject>& other, const engine::Vector3& velocity);
    void Send(const engine::Ref<engine::GameObject>& target);

    engine::Ref<engine::Rigidbody> body_;
};

} // namespace skarvel
