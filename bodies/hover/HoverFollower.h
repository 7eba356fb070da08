#pragma once
// Keeps a flying creature beside its target: every frame it picks a point on the
// creature's own side of the target, inside a height band over the ground below, with
// a slow wobble, and runs the follow command with the way there. Below the band it
// lifts the body; a bump from below pushes it down and shrinks the band for a while.

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "actors/components/ActorComponent.h"
#include "actors/events/ContactInfo.h"
#include "bodies/steering/ISteeringGoal.h"
#include "core/math/FloatRange.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "framework/events/EventChannel.h"

namespace skarvel {

class TargetAwareness;

/// A floor probe: a ray offset from the creature (x mirrored towards the target) and its
/// length as a share of the band's top.
struct ProbeRay {
    engine::Vector3 Origin;
    engine::Vector3 Direction = engine::Vector3::down();
    float Length = 1.0f;

    engine::Ray Ray() const { return {Origin, Direction}; }
};

class HoverFollower : public ActorBehaviour, public ISteeringGoal {
public:
    std::string FollowCommand;
    std::shared_ptr<FloatRange> HeightRange = std::make_shared<FloatRange>();
    std::shared_ptr<FloatRange> SideRange = std::make_shared<FloatRange>();
    float WobbleRateX = 1.0f;
    float WobbleRateY = 1.0f;
    engine::Vector3 LastPoint;
    float ProbeInterval = 0.1f;
    /// A tagged surface wider than this half-width counts as a platform.
    float WidePlatformExtent = 5.0f;
    std::vector<ProbeRay> ProbeRays;
    std::shared_ptr<FloatRange> HoverBand = std::make_shared<FloatRange>();
    float LastProbeTime = -std::numeric_limits<float>::infinity();
    float PlatformHeight = -std::numeric_limits<float>::infinity();
    float FloorHeight = -std::numeric_limits<float>::infinity();
    bool FloorFound = false;
    /// Upward acceleration handed out so far; drained once it reaches the cap.
    float Lift = 0.0f;
    float LastBumpTime = 0.0f;
    float BandScale = 1.0f;
    float BumpRecoveryDelay = 2.0f;
    float Phase = 0.0f;
    std::shared_ptr<TargetAwareness> Awareness;

    static constexpr float kLiftCap = 50.0f;
    static constexpr float kBumpBandScale = 0.33f;

    HoverFollower();

    engine::Vector3 SteeringGoal() const override { return LastPoint; }

    void Initialize() override;
    void SetListening(bool on) override;
    void Update() override;

    /// Casts the floor probes (at most once per interval) and recomputes the band.
    void Probe();
    void ComputeBand();
    void OnBump(const engine::Box& sender, const std::shared_ptr<CollisionContactInfo>& contact);

private:
    bool Configured();
    void ApplyLift(engine::Rigidbody& body, float y);
    engine::Vector3 HoverPoint(const engine::Vector3& self, const engine::Vector3& target) const;

    std::shared_ptr<EventChannel<engine::EventArgs>> bump_;
    engine::Ref<engine::Rigidbody> body_;
    bool configurationChecked_ = false;
    bool configured_ = false;
    /// A probe's hits, cast into this buffer so a probe allocates nothing; a ray's
    /// hits beyond it are dropped (a probe meets a few colliders).
    static constexpr size_t kMaxProbeHits = 16;
    std::vector<engine::RaycastHit> hits_;
};

} // namespace skarvel
