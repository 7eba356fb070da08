/*
 * Builds a handle's holder once, kinematic so that the joint's pull does not move it, and clears
 * the handle between holds.
 */
#include "core/physics/DragHandle.h"

#include "core/physics/PhysicsGrab.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

namespace {
constexpr const char* kHolderName = "PhysicsGrab Holder";
}

DragHandle::DragHandle() {
    auto holder = engine::GameObject::Create(kHolderName);
    holder->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    joint = holder->AddComponent<engine::ConfigurableJoint>();
    Reset();
}

void DragHandle::Reset() {
    config = PhysicsGrab::DefaultConfig();
    body = {};
    distance = 0.0f;
    savedDrag = std::numeric_limits<float>::quiet_NaN();
    savedAngularDrag = std::numeric_limits<float>::quiet_NaN();
    // The holder may be destroyed by now, so the joint is tested before the body is detached.
    if (joint) joint->set_connectedBody({});
}

} // namespace skarvel
