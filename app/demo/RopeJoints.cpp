/*
 * Strings together the bodies below the object at wake, in the order the child search returns
 * them. The helper makes the joint, and Awake then sets its anchor and connects it to the body
 * before. A joint left without a connected body is held to the world.
 */
#include "app/demo/RopeJoints.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

namespace {

engine::Ref<engine::Joint> AddRopeJoint(const engine::Ref<engine::Rigidbody>& link, bool configurable) {
    if (!configurable) {
        auto hinge = link->gameObject()->AddComponent<engine::HingeJoint>();
        hinge->set_axis(engine::Vector3::forward());
        return hinge;
    }
    auto joint = link->gameObject()->AddComponent<engine::ConfigurableJoint>();
    joint->set_xMotion(engine::ConfigurableJointMotion::Locked);
    joint->set_yMotion(engine::ConfigurableJointMotion::Locked);
    joint->set_zMotion(engine::ConfigurableJointMotion::Locked);
    // The spring keeps the links in line; a break takes it off the links below.
    joint->set_angularYZDrive({40.0f, 4.0f, 100.0f});
    return joint;
}

} // namespace

void RopeJoints::Awake() {
    engine::Ref<engine::Rigidbody> previous;
    for (const auto& link : GetComponentsInChildren<engine::Rigidbody>()) {
        // A kinematic body gets no joint here; it replaces the previous link as the point the next
        // one hangs from.
        if (link->isKinematic()) {
            previous = link;
            continue;
        }
        const auto joint = AddRopeJoint(link, configurable);
        // The pivot is the earlier body's position, not a midpoint: a link at height 1 below a
        // body at height 2 turns about height 2.
        const engine::Vector3 pivot = previous ? previous->transform()->position() : transform()->position();
        joint->set_anchor(link->transform()->InverseTransformPoint(pivot));
        if (previous) joint->set_connectedBody(previous);
        previous = link;
    }
    // This is an extra joint on the last body, left unconnected so that it pins to the world.
    if (holdLast && previous) AddRopeJoint(previous, configurable);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::RopeJoints>("skarvel.RopeJoints")
        .Base<engine::MonoBehaviour>()
        .Field("holdLast", &skarvel::RopeJoints::holdLast)
        .Field("configurable", &skarvel::RopeJoints::configurable);
}
