#pragma once
// Finds the ground with a few short rays under the actor, at a limited rate, and
// raises the same ground events as the contact detector, so GroundContactModule
// follows either.

#include <memory>
#include <string>
#include <vector>

#include "actions/probes/GroundRay.h"
#include "actions/probes/ActorColliders.h"
#include "actors/components/ActorComponent.h"
#include "actors/events/SurfaceContactArgs.h"
#include "actors/orientation/ActorOrientation.h"
#include "bodies/ground/GroundContactModule.h"
#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit.h"
#include "framework/events/EventChannel.h"

namespace skarvel {

class LayerFilter;

class GroundProbe : public ActorEventBehaviour {
public:
    /// Shortest time between probes; 0 = no limit.
    float MinProbeInterval = 0.05f;
    /// After this long a probe runs even without movement.
    float MaxProbeInterval = 1.0f;
    /// Squared x-y distance moved that allows a new probe.
    float MinMoveSqr = 0.25f;
    /// Normals this steep (degrees from up) or steeper are not ground.
    float MaxGroundAngle = 70.0f;
    std::vector<std::string> IgnoreTags;
    std::vector<GroundRay> Probes{GroundRay{}};
    std::shared_ptr<EventChannel<SurfaceContactArgs>> GroundEntered;
    std::shared_ptr<EventChannel<engine::EventArgs>> GroundExited;
    std::shared_ptr<EventChannel<SurfaceContactArgs>> GroundChanged;
    std::shared_ptr<EventChannel<SurfaceContactArgs>> SurfaceCandidate;
    float LastProbeTime = 0.0f;
    engine::Vector2 LastProbePosition;
    bool Grounded = false;
    engine::Ref<engine::GameObject> GroundObject;
    std::string SurfaceName;

    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<GroundContactModule> Ground;
    std::shared_ptr<skarvel::LayerFilter> LayerFilter;

    void Initialize() override;
    void SetListening(bool on) override;
    void FixedUpdate() override;

    bool ShouldProbe();
    /// The first accepted hit, or a hit without collider.
    engine::RaycastHit Probe();
    void EnterGround(const engine::RaycastHit& hit);
    void ExitGround();
    void ChangeGround(const engine::RaycastHit& hit);

    void OnRelayedExit(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);

private:
    ActorColliders own_;
    bool Accept(const engine::RaycastHit& hit, float& angle);
    std::shared_ptr<SurfaceContactArgs> candidate_;
};

} // namespace skarvel
