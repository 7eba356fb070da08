/*
 * Swaps the damping of the hierarchy's bodies as the camera goes far or comes near, and poses the
 * segment visuals on each update while near. The far call saves the damping that the next near
 * call gives back, with -1 in SavedDrag marking that nothing is saved. Flipped is filled at start
 * and read by segment index during alignment.
 */
#include "world/gated/CameraGatedDrag.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "world/gated/GatedBodies.h"

namespace skarvel {

void CameraGatedDrag::Start() {
    Flipped.clear();
    for (const auto& segment : Segments) {
        // A missing segment still gets an entry, so both lists share indices. DeltaAngle wraps the
        // turn: 350 degrees becomes -10 and is not flipped, while 170 is.
        const float z = segment ? segment->transform()->localEulerAngles().z : 0.0f;
        Flipped.push_back(std::abs(engine::Mathf::DeltaAngle(0.0f, z)) > 90.0f);
    }
    GatedBodies::SetSolverIterations(GetComponentsInChildren<engine::Rigidbody>(), SolverIterations);
    CameraProximityBehaviour::Start();
}

void CameraGatedDrag::Update() {
    CameraProximityBehaviour::Update();
    if (IsNear) AlignSegments();
}

void CameraGatedDrag::OnFar() {
    const auto bodies = GetComponentsInChildren<engine::Rigidbody>();
    // Kept as the content is tuned: the damping is saved lazily, at the first far call, and only
    // the first body's, which every body gets back when near.
    if (SavedDrag == -1.0f && !bodies.empty()) {
        SavedDrag = bodies.front()->drag();
        SavedAngularDrag = bodies.front()->angularDrag();
    }
    GatedBodies::SetDamping(bodies, FarDrag, FarAngularDrag);
}

void CameraGatedDrag::OnNear() {
    // Without a saved value, the -1 marker itself would be written to the bodies as drag.
    if (SavedDrag == -1.0f) return;
    GatedBodies::SetDamping(GetComponentsInChildren<engine::Rigidbody>(), SavedDrag, SavedAngularDrag);
    SavedDrag = -1.0f;
    SavedAngularDrag = -1.0f;
}

void CameraGatedDrag::AlignSegments() {
    // Three segments give j = 2, then 1; the first has no predecessor and is never moved.
    for (size_t j = Segments.size(); j-- > 1;) {
        const auto& segment = Segments[j];
        const auto& previous = Segments[j - 1];
        if (!segment || !previous) continue;
        const auto parent = segment->transform()->parent();
        const auto previousParent = previous->transform()->parent();
        if (!parent || !previousParent) continue;
        const engine::Vector3 d = parent->position() - previousParent->position();
        // Links in one place give no direction: the segment keeps its pose.
        if (d.x == 0.0f && d.y == 0.0f) continue;
        const bool flipped = j < Flipped.size() && Flipped[j];
        // The arctangent of a ratio spans only -90 to 90 degrees, so the flag supplies the half
        // turn: d = (1, 1) gives 45, or 225 when flipped.
        const float angle = std::atan(d.y / d.x) * 57.29578f + (flipped ? 180.0f : 0.0f);
        const auto transform = segment->transform();
        transform->set_eulerAngles({0.0f, 0.0f, angle});
        // Taken after the turn, which moves the end point; the shift below then puts that end on
        // the parent's position.
        const engine::Vector3 end =
            transform->TransformPoint({flipped ? -SegmentEnd : SegmentEnd, 0.0f, 0.0f});
        transform->set_position(transform->position() + (parent->position() - end));
    }
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::CameraGatedDrag;
    engine::Registration::Class<CameraGatedDrag>("skarvel.CameraGatedDrag")
        .Base<skarvel::CameraProximityBehaviour>()
        .Field("Segments", &CameraGatedDrag::Segments)
        .Field("SolverIterations", &CameraGatedDrag::SolverIterations)
        .Field("FarDrag", &CameraGatedDrag::FarDrag)
        .Field("FarAngularDrag", &CameraGatedDrag::FarAngularDrag);
}
