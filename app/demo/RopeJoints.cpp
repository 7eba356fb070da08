#include "app/demo/RopeJoints.h"

#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void RopeJoints::Awake() {
    engine::Ref<engine::Rigidbody> previous;
    for (const auto& link : GetComponentsInChildren<engine::Rigidbody>()) {
        auto hinge = link->gameObject()->AddComponent<engine::HingeJoint>();
        hinge->set_axis(engine::Vector3::forward());
        const engine::Vector3 pivot = previous ? previous->transform()->position() : transform()->position();
        hinge->set_anchor(link->transform()->InverseTransformPoint(pivot));
        if (previous) hinge->set_connectedBody(previous);
        previous = link;
    }
    if (holdLast && previous) {
        auto hold = previous->gameObject()->AddComponent<engine::HingeJoint>();
        hold->set_axis(engine::Vector3::forward());
    }
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::RopeJoints>("skarvel.RopeJoints")
        .Base<engine::MonoBehaviour>()
        .Field("holdLast", &skarvel::RopeJoints::holdLast);
}
