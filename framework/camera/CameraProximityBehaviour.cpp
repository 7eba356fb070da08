/*
 * Tests on a randomised timer whether the main camera is within a radius of an object, and calls
 * OnNear or OnFar. Start reports the first result either way, so Update reports only when the
 * result flips. The camera's transform is shared by all instances and looked up again once it is
 * gone.
 */
#include "framework/camera/CameraProximityBehaviour.h"

#include "engine/lang/StaticState.h"
#include "engine/math/Random.h"
#include "engine/reflection/Registration.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace skarvel {

namespace {
// The main camera's transform, shared by every instance.
engine::Ref<engine::Transform> cameraTransform;
[[maybe_unused]] const bool cameraProximityBehaviourRegistered = engine::StaticState::Register(
    "CameraProximityBehaviour", [] { cameraTransform = {}; }, [] { return cameraTransform.IsEmpty(); });
} // namespace

bool CameraProximityBehaviour::IsCameraNear() {
    if (!cameraTransform) {
        if (const auto camera = engine::Camera::main()) cameraTransform = camera->transform();
    }
    // Without a camera the object counts as near, so OnNear is what runs.
    if (!cameraTransform) return true;
    const engine::Vector3 d = cameraTransform->position() - transform()->position();
    // Squares avoid a root. With Radius 100 an offset of (60, 80) gives 10000, which is not near.
    return d.x * d.x + d.y * d.y < Radius * Radius;
}

void CameraProximityBehaviour::ScheduleNextCheck() {
    NextCheckTime = engine::Time::time() + CheckInterval * engine::Random::Range(0.75f, 1.25f);
}

void CameraProximityBehaviour::Start() {
    ScheduleNextCheck();
    IsNear = IsCameraNear();
    if (IsNear) OnNear();
    else OnFar();
}

void CameraProximityBehaviour::Update() {
    if (NextCheckTime > engine::Time::time()) return;
    ScheduleNextCheck();
    const bool near = IsCameraNear();
    if (near == IsNear) return;
    IsNear = near;
    if (near) OnNear();
    else OnFar();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::CameraProximityBehaviour;
    engine::Registration::Class<CameraProximityBehaviour>("skarvel.CameraProximityBehaviour")
        .Base<engine::MonoBehaviour>()
        .Field("Radius", &CameraProximityBehaviour::Radius)
        .Field("CheckInterval", &CameraProximityBehaviour::CheckInterval);
}
