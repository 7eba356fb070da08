#pragma once
// Picks up dynamic bodies and drags them with physics: each held body hangs on a
// spring joint from a kinematic holder that follows the pointer (or whatever the
// hold's keepHolding does). One runner component, made on demand, updates every hold.

#include <memory>
#include <vector>

#include "core/physics/DragConfig.h"
#include "core/physics/DragHandle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class PhysicsGrab : public engine::MonoBehaviour {
public:
    /// The default settings; callers copy them and change fields.
    static const DragConfig& DefaultConfig();

    /// Grabs the body under screenPoint (pixels) within 100 units; false for no hit, no body or a kinematic one.
    static bool GrabAtScreenPoint(const DragConfig& config, const engine::Vector3& screenPoint);
    /// Grabs the body of a ray-cast hit; false without a body or for a kinematic one.
    static bool GrabHit(const DragConfig& config, const engine::RaycastHit& hit);
    /// Starts a hold of body at the world point, distance along the pointer ray; a held body is released first.
    static void Grab(DragConfig config, const engine::Ref<engine::Rigidbody>& body, const engine::Vector3& point,
                     float distance);
    /// Ends the first active hold of body, if any.
    static void Release(const engine::Ref<engine::Rigidbody>& body);
    /// The runner component, made on an object of its own when there is none.
    static engine::Ref<PhysicsGrab> Instance();

    /// Default onGrab: applies the configured drags, saving the body's own.
    static void ApplyDrag(DragHandle& handle);
    /// Default keepHolding: moves the holder along the pointer ray; true while mouse button 0 is held.
    static bool FollowPointer(DragHandle& handle);
    /// Default onRelease: restores the drags ApplyDrag saved.
    static void RestoreDrag(DragHandle& handle);

    /// The active holds in the order they started.
    const std::vector<std::shared_ptr<DragHandle>>& Handles() const { return handles_; }

    void Update() override;

private:
    static std::shared_ptr<DragHandle> TakeHandle();
    void EndHold(std::shared_ptr<DragHandle> handle);

    std::vector<std::shared_ptr<DragHandle>> handles_;
};

} // namespace skarvel
