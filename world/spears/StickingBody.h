#pragma once
// A spear in flight: it moves its transform in a straight line, kills the bodies along
// its shaft, pushes loose ones and sticks into surfaces of the stick tags. The outer
// spears of a volley spare bodies on their outer side unless their tip crosses them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math/FloatRange.h"
#include "engine/collections/HashSet.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/MonoBehaviour.h"
#include "world/WorldWords.h"

namespace skarvel {

class StickingBody : public engine::MonoBehaviour {
public:
    using BodySet = engine::HashSet<engine::Ref<engine::GameObject>>;

    /// How far past the hit point a stuck spear ends up.
    std::shared_ptr<FloatRange> StickDepth = std::make_shared<FloatRange>(0.8f, 1.5f);
    /// Largest random roll, in degrees, when it sticks.
    float StickWobble = 3.0f;
    /// Radius of the shaft sphere and how far behind the tip its centre lies.
    float ShaftReach = 1.8f;
    /// Nothing is hit until the spear is this far from its start.
    float ArmingDistance = 2.0f;
    /// Layers the queries leave out.
    int32_t IgnoreLayers = 0x71000;
    engine::Vector3 StartPosition;
    float StartTime = 0.0f;
    engine::Vector3 Velocity;
    float Speed = 0.0f;
    /// Bodies already hit, shared by the volley.
    std::shared_ptr<BodySet> HitSet;
    /// -1 for the leftmost spear of a volley, +1 for the rightmost.
    int32_t Side = 0;
    /// Outer spears only: bodies seen beside the shaft, and bodies crossed by the tip's ray.
    std::shared_ptr<BodySet> SideSet;
    std::shared_ptr<BodySet> CrossedSet;
    std::vector<std::string> StickTags = {WorldWords::StickSurfaceTag, WorldWords::HoldFastTag,
                                          WorldWords::DeepStickTag};
    std::vector<std::string> NoStickTags = {WorldWords::NoStickTag, WorldWords::NoStickFloorTag};

    void Launch(std::shared_ptr<BodySet> hitSet, int32_t side, const engine::Vector3& velocity);
    void Start() override;
    void Update() override { Advance(); }
    void Advance();
    void HandleHit(const engine::Ref<engine::GameObject>& body, const engine::Ref<engine::Collider>& collider,
                   const engine::Ref<engine::Rigidbody>& rigidbody, const engine::Vector3& point);

private:
    bool IsStickSurface(const engine::Ref<engine::Collider>& collider) const;
    /// Sticks into the hit surface; the new position.
    engine::Vector3 Stick(const engine::RaycastHit& hit);
    void TestShaft(const engine::Vector3& position, const engine::Vector3& direction);
    /// Whether a stick surface lies between the start and every test point of the player.
    bool PlayerHidden(const engine::Ref<engine::Collider>& collider);
    /// The ray's hits into a reused buffer, nearest first: their count.
    int32_t CastSorted(std::vector<engine::RaycastHit>& hits, const engine::Vector3& origin,
                       const engine::Vector3& direction, float distance) const;

    // Reused query buffers; the sight rays run while the flight's ray hits are still read.
    std::vector<engine::RaycastHit> rayHits_;
    std::vector<engine::RaycastHit> sightHits_;
    std::vector<engine::Ref<engine::Collider>> overlaps_;
    std::vector<float> overlapDistances_;
};

} // namespace skarvel
