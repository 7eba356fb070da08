/*
 * Runs a hold from grab to release. The screen-point and hit entries narrow down to Grab, which
 * takes a handle, hangs the body on its joint and lists it on the runner. The runner's Update then
 * asks the hold's keepHolding each frame, and EndHold runs onRelease, unlists the handle and puts
 * it in the pool for a later Grab. Runner and pool sit in one shared state, while the active holds
 * belong to the runner.
 */
#include "core/physics/PhysicsGrab.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/lang/StaticState.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

using engine::Ref;
using engine::Rigidbody;

namespace {

constexpr const char* kRunnerName = "PhysicsGrab";
constexpr float kGrabRange = 100.0f;

// Outlives single holds: the runner is remade by Instance when it is gone, and the pool keeps idle
// handles with their joints for reuse.
struct GrabState {
    Ref<PhysicsGrab> runner;
    std::deque<std::shared_ptr<DragHandle>> pool;  // oldest first
};

// Built on the first call, so the registration below can use it whatever the order of static
// initialisation.
GrabState& Grabs() {
    static GrabState state;
    return state;
}

[[maybe_unused]] const bool stateReset = engine::StaticState::Register(
    "PhysicsGrab.state", [] { Grabs() = GrabState{}; },
    [] { return Grabs().runner.IsEmpty() && Grabs().pool.empty(); });

Ref<engine::Camera> CameraOf(const DragConfig& config) {
    return config.camera ? config.camera : engine::Camera::main();
}

} // namespace

const DragConfig& PhysicsGrab::DefaultConfig() {
    // Built once on first use. The hooks belong together: RestoreDrag relies on what ApplyDrag
    // saved in the same handle.
    static const DragConfig defaults = [] {
        DragConfig config;
        config.onGrab = &PhysicsGrab::ApplyDrag;
        config.keepHolding = &PhysicsGrab::FollowPointer;
        config.onRelease = &PhysicsGrab::RestoreDrag;
        return config;
    }();
    return defaults;
}

bool PhysicsGrab::GrabAtScreenPoint(const DragConfig& config, const engine::Vector3& screenPoint) {
    const Ref<engine::Camera> camera = CameraOf(config);
    if (!camera) return false;  // no camera to cast from: nothing to grab
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, kGrabRange,
                                  engine::Physics::DefaultRaycastLayers))
        return false;
    return GrabHit(config, hit);
}

bool PhysicsGrab::GrabHit(const DragConfig& config, const engine::RaycastHit& hit) {
    const Ref<Rigidbody> body = hit.rigidbody();
    // A kinematic body is not moved by joint forces, so the drives could not pull it.
    if (!body || body->isKinematic()) return false;
    Grab(config, body, hit.point(), hit.distance());
    return true;
}

void PhysicsGrab::Grab(DragConfig config, const Ref<Rigidbody>& body, const engine::Vector3& point, float distance) {
    // The camera is fixed in the hold's own config, so FollowPointer steers by the same one even
    // if the main camera changes later.
    if (!config.camera) config.camera = engine::Camera::main();
    // Comes before TakeHandle, so a body has one hold at a time and the handle just freed can
    // already be reused.
    Release(body);
    std::shared_ptr<DragHandle> handle = TakeHandle();
    handle->config = std::move(config);
    handle->body = body;
    handle->distance = distance;

    const Ref<engine::ConfigurableJoint>& joint = handle->joint;
    auto holder = joint->transform();
    // The holder is placed at the grab point before the body is connected. Pose and target are set
    // afresh because a pooled handle has served another hold.
    holder->set_position(point);
    holder->set_rotation(engine::Quaternion::identity());
    joint->set_anchor(engine::Vector3::zero());
    joint->set_targetRotation(engine::Quaternion::identity());

    const DragConfig& settings = handle->config;
    engine::JointDrive drive;
    // The largest finite float, so in practice spring and damper alone decide the pull.
    drive.maximumForce = 3.4028235e38f;
    drive.positionSpring = settings.positionSpring;
    drive.positionDamper = settings.positionDamper;
    joint->set_xDrive(drive);
    joint->set_yDrive(drive);
    joint->set_zDrive(drive);
    drive.positionSpring = settings.rotationSpring;
    drive.positionDamper = settings.rotationDamper;
    joint->set_rotationDriveMode(engine::RotationDriveMode::Slerp);
    joint->set_slerpDrive(drive);

    // The joint's rest pose is the body unrotated; its target turns it back to where it was.
    const engine::Quaternion rotation = body->transform()->rotation();
    // Must stay between reading the rotation and connecting the body: read later, the rotation
    // would be identity and the target would be lost.
    body->transform()->set_rotation(engine::Quaternion::identity());
    joint->set_connectedBody(body);
    joint->set_targetRotation(rotation);

    // Listed before onGrab runs, so a hook that looks at Handles or calls Release finds this hold.
    Instance()->handles_.push_back(handle);
    if (handle->config.onGrab) handle->config.onGrab(*handle);
}

void PhysicsGrab::Release(const Ref<Rigidbody>& body) {
    const Ref<PhysicsGrab> runner = Instance();
    auto& handles = runner->handles_;
    for (const auto& handle : handles)
        if (handle->body == body) {
            // EndHold changes the list being walked, so the loop must stop here.
            runner->EndHold(handle);
            return;
        }
}

Ref<PhysicsGrab> PhysicsGrab::Instance() {
    GrabState& state = Grabs();
    if (!state.runner) state.runner = engine::GameObject::Create(kRunnerName)->AddComponent<PhysicsGrab>();
    return state.runner;
}

void PhysicsGrab::ApplyDrag(DragHandle& handle) {
    const DragConfig& config = handle.config;
    // NaN means the body's own drag is left alone. The two drags are tested apart, so either can
    // be set without the other.
    if (!std::isnan(config.drag)) {
        handle.savedDrag = handle.body->drag();
        handle.body->set_drag(config.drag);
    }
    if (!std::isnan(config.angularDrag)) {
        handle.savedAngularDrag = handle.body->angularDrag();
        handle.body->set_angularDrag(config.angularDrag);
    }
}

bool PhysicsGrab::FollowPointer(DragHandle& handle) {
    const Ref<engine::Camera>& camera = handle.config.camera;
    if (!camera || !handle.joint) return false;  // nothing left to steer by or with
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    // The distance stays that of the grab: a body caught 4 units along the ray is steered to 4
    // units along each new ray. The holder still moves in the frame the button comes up.
    handle.joint->transform()->set_position(ray.GetPoint(handle.distance));
    return engine::Input::GetMouseButton(0);
}

void PhysicsGrab::RestoreDrag(DragHandle& handle) {
    if (!handle.body) return;
    if (!std::isnan(handle.savedDrag)) handle.body->set_drag(handle.savedDrag);
    if (!std::isnan(handle.savedAngularDrag)) handle.body->set_angularDrag(handle.savedAngularDrag);
}

void PhysicsGrab::Update() {
    // Walked backwards, so erasing the current hold shifts only entries already visited. If hooks
    // cut three holds to one while i is 2, i = 1 is skipped and i = 0 is still updated.
    for (size_t i = handles_.size(); i-- > 0;) {
        if (i >= handles_.size()) continue;  // a hook ended other holds
        const std::shared_ptr<DragHandle> handle = handles_[i];
        if (!handle->config.keepHolding || !handle->config.keepHolding(*handle)) EndHold(handle);
    }
}

// Handles whose holder went with its scene are dropped rather than reused.
std::shared_ptr<DragHandle> PhysicsGrab::TakeHandle() {
    auto& pool = Grabs().pool;
    while (!pool.empty()) {
        std::shared_ptr<DragHandle> handle = pool.front();
        pool.pop_front();
        if (handle->HasHolder()) return handle;
    }
    return std::make_shared<DragHandle>();
}

// Taken by value on purpose: Release passes a reference to the list's own element, which the erase
// below destroys while the handle is still needed.
void PhysicsGrab::EndHold(std::shared_ptr<DragHandle> handle) {
    if (handle->config.onRelease) handle->config.onRelease(*handle);
    // Found again: onRelease may have changed the list.
    if (auto at = std::find(handles_.begin(), handles_.end(), handle); at != handles_.end()) handles_.erase(at);
    handle->Reset();
    Grabs().pool.push_back(handle);
}

} // namespace skarvel
