#pragma once
// A rope or chain that rests under heavy damping while the camera is far and gets its own
// damping back when it comes near; while near it keeps a row of segment visuals (each the
// child of one link) lined up between consecutive links.

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "framework/camera/CameraProximityBehaviour.h"

namespace skarvel {

class CameraGatedDrag : public CameraProximityBehaviour {
public:
    /// Where a segment's end sits in its own space; a flipped segment uses the mirror point.
    static constexpr float SegmentEnd = 2.6f;

    /// Segment visuals in chain order, each a child of one body.
    std::vector<engine::Ref<engine::Component>> Segments;
    /// Solver iterations given to every body at start.
    int32_t SolverIterations = 100;
    /// Drag of every body while far.
    float FarDrag = 1.0f;
    /// The first body's drag before the far damping; -1 while nothing is saved.
    float SavedDrag = -1.0f;
    /// Angular drag of every body while far.
    float FarAngularDrag = 1.0f;
    /// The first body's angular drag before the far damping; -1 while nothing is saved.
    float SavedAngularDrag = -1.0f;
    /// Per segment, set at start: designed pointing the other way (local z turn beyond 90 degrees).
    std::vector<bool> Flipped;

    void Start() override;
    void Update() override;

protected:
    void OnNear() override;
    void OnFar() override;

private:
    /// Turns each segment after the first along the line between its link and the one before.
    void AlignSegments();
};

} // namespace skarvel
