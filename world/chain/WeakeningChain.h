#pragma once
// A hanging chain of jointed link bodies, optionally carrying a held object at its
// free end. It swings while the camera is near and rests damped while it is far;
// a break hides one link, knocks the part above, frees the links below and drops
// the held object, and the freed links are cleared away ten seconds later.

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "framework/camera/CameraProximityBehaviour.h"

namespace skarvel {

class WeakeningChain : public CameraProximityBehaviour {
public:
    /// Body a chain cut in the scene is re-attached to.
    engine::Ref<engine::GameObject> CutAnchor;
    /// Spawned at the broken link when the break came from a hit.
    engine::Ref<engine::GameObject> HitBreakEffect;
    /// Spawned at the broken link on every break.
    engine::Ref<engine::GameObject> BreakEffect;
    /// Object with a body hanging from the free end; cleared when it is released.
    engine::Ref<engine::GameObject> HeldObject;
    /// Where the held object's hinge sits on the free-end body.
    engine::Ref<engine::Transform> HeldAttachPoint;
    /// Downward velocity change of the released object (only when not 0).
    float ReleaseDropSpeed = 0.0f;
    /// The released object's mass, drag and angular drag (each only when >= 0).
    float ReleaseMass = 5.0f;
    float ReleaseDrag = -1.0f;
    float ReleaseAngularDrag = 0.3f;
    /// Tag given to the released object (only when not empty).
    std::string ReleaseTag;
    /// Range of the sideways kick when the camera comes near.
    float NearKickMin = 0.0f;
    float NearKickMax = 15.0f;
    /// Damping of every body and the held object while the camera is far.
    float FarDrag = 1.0f;
    float FarAngularDrag = 1.0f;
    /// The free-end body's damping at start, given to every body when near.
    float NearDrag = 0.0f;
    float NearAngularDrag = 0.0f;
    /// The held object's damping at start.
    float HeldNearDrag = 0.0f;
    float HeldNearAngularDrag = 0.0f;
    /// Force on every body each physics step while near.
    engine::Vector3 ExtraForce{0.0f, -1.0f, 0.0f};
    /// Impulse pushing the link above a break away from it.
    float BreakPushImpulse = 2.0f;
    /// Sideways impulses while weakening.
    float WeakenSideImpulse = 0.3f;
    /// Torque impulse and downward impulse of the link hanging from a broken one.
    float FreedSpinImpulse = 0.6f;
    float FreedDropImpulse = 10.0f;
    /// Sideways impulse factor of the other freed links.
    float LimpSideImpulse = 0.3f;
    /// Seconds that must pass between two breaks.
    float BreakCooldown = 0.3f;
    /// Time.time when the last accepted break began.
    float LastBreakTime = 0.0f;
    /// The live chain by name: index 0 is the free end, the last the fixed end.
    std::vector<engine::Ref<engine::Rigidbody>> Bodies;
    /// The creak loop, playing only while the camera is near.
    engine::Ref<engine::AudioSource> ProximityBehaviour;

    /// A break at the link, when the cooldown allows it.
    void Break(const engine::Ref<engine::GameObject>& link);
    /// The same, spawning the hit effect too.
    void BreakWithHitEffect(const engine::Ref<engine::GameObject>& link);
    /// A break at the fixed end, reached from level content by message.
    void BreakAtFixedEnd();
    void BreakAtFixedEndWithHitEffect();

    void Start() override;
    void FixedUpdate() override;

    /// From the body towards the fixed end: lighter, looser bodies that get random side knocks.
    void WeakenFrom(engine::Ref<engine::Rigidbody> body);

protected:
    void OnNear() override;
    void OnFar() override;

private:
    /// Requests a break at link (none: the fixed end).
    void RequestBreak(const engine::Ref<engine::GameObject>& link, bool hitEffect);
    /// Builds the list and cuts the chain below an inactive link.
    void CollectBodies();
    /// The held object's hinge on the free-end body.
    void HangHeldObject();
    static engine::Routine BreakRoutine(engine::Ref<WeakeningChain> self, engine::Ref<engine::GameObject> link,
                                        bool hitEffect);
    /// Moves the tagged bodies below the broken link from the chain to freed, making them drop or go limp.
    void FreeBodiesBelow(const engine::Ref<engine::Rigidbody>& linkBody,
                         std::vector<engine::Ref<engine::Rigidbody>>& freed);
    /// Gives the held object its release settings; its body, or null.
    engine::Ref<engine::Rigidbody> ReleaseHeldObject();
};

} // namespace skarvel
