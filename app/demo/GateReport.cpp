/*
 * Polls the camera gate each frame and logs its first reading and each later swap between near and
 * far.
 */
#include "app/demo/GateReport.h"

#include <string>

#include "core/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "framework/camera/CameraProximityBehaviour.h"

namespace skarvel {

void GateReport::Update() {
    const auto gate = GetComponent<CameraProximityBehaviour>();
    const auto body = GetComponentInChildren<engine::Rigidbody>();
    if (!gate || !body) return;
    const int32_t near = gate->get_IsNear() ? 1 : 0;
    // The start value -1 matches neither 0 nor 1, which forces the first report; it waits until
    // both gate and body exist.
    if (near == reported_) return;
    reported_ = near;
    LOG_INFO(this, "{0} is {1}: first link drag {2:F2}, angular drag {3:F2}, solver iterations {4}", name(),
             std::string(near ? "near" : "far"), body->drag(), body->angularDrag(), body->solverIterations());
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::GateReport>("skarvel.GateReport").Base<engine::MonoBehaviour>();
}
