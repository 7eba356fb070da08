#pragma once
// A catching hazard: a trigger that kills bodies falling into it from above (its local
// down is the way in), holds some of them with joints and lets them settle, and
// releases with a spin what climbs out. Fast sideways deflect bodies may bounce back.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/collections/Dictionary.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "engine/scene/MonoBehaviour.h"
#include "world/WorldWords.h"

namespace skarvel {

class JointedRig : public engine::MonoBehaviour {
public:
    /// Skip the angle and fall-speed tests for bodies that are not the player.
    bool AlwaysKill = false;
    /// Send the light-grab code in the near misses.
    bool SendLightGrab = false;
    /// A grounded player slower than this is only lightly grabbed.
    float PlayerMaxGroundSpeed = 16.0f;
    float ReleaseSpinImpulse = 10.0f;
    /// Degrees between the local velocity and local down.
    float MaxKillAngle = 70.0f;
    float MaxGrabAngle = 135.0f;
    /// Killed bodies with one of these are held too.
    std::vector<std::string> CatchTags = {WorldWords::PassThroughTag, WorldWords::HeavyCatchTag,
                                          WorldWords::SquashTag, WorldWords::PropCatchTag};
    std::vector<std::string> DeflectTags = {WorldWords::DeflectTag};
    std::vector<std::string> IgnoreTags = {WorldWords::IgnoreTag};

    /// Kinematic body under the rig when the rig rides a moving body; holds through its joints.
    engine::Ref<engine::Rigidbody> Holder;
    /// The bodies held now; dead entries are purged on exit.
    engine::Dictionary<engine::Ref<engine::GameObject>, engine::Ref<engine::ConfigurableJoint>> Caught;

    void Start() override;
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override { HandleEnter(other); }
    void OnTriggerExit(const engine::Ref<engine::Collider>& other) override { HandleExit(other); }

    void HandleEnter(const engine::Ref<engine::Collider>& other);
    void HandleExit(const engine::Ref<engine::Collider>& other);
    /// Stops the body and holds it; others than hold-fast bodies settle later.
    void Catch(const engine::Ref<engine::GameObject>& body);
    int32_t ChooseCode(float angle, float localFallSpeed) const;
    int32_t ChoosePlayerCode(const engine::Ref<engine::GameObject>& body, float angle, float localFallSpeed) const;
    engine::Ref<engine::ConfigurableJoint> MakeHoldJoint(const engine::Ref<engine::GameObject>& body);
    /// A random spin for a hold-fast body.
    static void SpinTagged(const engine::Ref<engine::Collider>& collider);

private:
    /// The answer of the angle and fall-speed tests: -1 when they pass.
    int32_t NearMissCode(float angle, float localFallSpeed) const;
    void Deflect(const engine::Ref<engine::Rigidbody>& body, float localSideSpeed) const;
    void PlayCatchSound(const char* sound, const engine::Ref<engine::GameObject>& body);
    bool Holds(const engine::Ref<engine::GameObject>& body, const engine::Ref<engine::ConfigurableJoint>& joint) const;
    static engine::Routine Settle(engine::Ref<JointedRig> self, engine::Ref<engine::GameObject> body,
                                  engine::Ref<engine::ConfigurableJoint> joint);
    static engine::Routine Release(engine::Ref<JointedRig> self, engine::Ref<engine::GameObject> body);

    std::vector<engine::Ref<engine::GameObject>> purge_;
};

} // namespace skarvel
