#pragma once
// Decides, as the actor moves, which pass-through platforms its body passes through
// (below them, or rising through them) and which are solid, and holds collisions off
// for the passing ones. A drop request lets the next platform touched within the
// window be passed until the actor is grounded again.

#include <limits>
#include <memory>
#include <unordered_set>
#include <vector>

#include "actors/components/ActorComponent.h"
#include "actors/events/SurfaceContactArgs.h"
#include "actors/events/TargetChangedArgs.h"
#include "bodies/platforms/PassThroughPlatform.h"
#include "engine/math/Vector3.h"

namespace skarvel {

class ContactTracker : public ActorBehaviour {
public:
    using PlatformSet = std::unordered_set<engine::Ref<PassThroughPlatform>>;

    float ScanPadding = 1.0f;
    float ApproachMargin = 0.5f;
    float DropWindow = 1.0f;
    /// Squared distance moved before the next scan.
    float MoveThreshold = 0.01f;

    bool IsPassing(const engine::Ref<PassThroughPlatform>& platform) const { return passing_.contains(platform); }
    const PlatformSet& Passing() const { return passing_; }
    const PlatformSet& Solid() const { return solid_; }
    const engine::Ref<PassThroughPlatform>& DropPlatform() const { return dropPlatform_; }

    void SetListening(bool on) override;
    void FixedUpdate() override;
    /// Sorts the nearby platforms into passing and solid and switches their collisions.
    void Scan();

    void OnSurfaceContact(const engine::Box& sender, const std::shared_ptr<SurfaceContactArgs>& args);
    void OnGrounded(const engine::Box& sender, const std::shared_ptr<SurfaceContactArgs>& args);
    void OnDropRequest(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
    void OnTargetChanged(const engine::Box& sender, const std::shared_ptr<TargetChangedArgs>& args);

private:
    void Ignore(const engine::Ref<PassThroughPlatform>& platform);

    std::vector<engine::Ref<PassThroughPlatform>> nearby_;
    PlatformSet passing_, passingBefore_, solid_, targetPassing_, bothPassing_, ignored_, ignoredBefore_;
    engine::Ref<ContactTracker> targetTracker_;
    float dropRequestTime_ = -std::numeric_limits<float>::infinity();
    engine::Ref<PassThroughPlatform> dropPlatform_;
    engine::Vector3 lastScanPosition_;
    bool rescan_ = true;
    engine::Ref<TaggedObject> group_;
    engine::Ref<engine::Transform> actorTransform_;
};

} // namespace skarvel
