/*
 * Collects the tagged bodies below the object at wake, sorts them by name and joins each to its
 * upper neighbour. The order of the names alone decides which link hangs from which.
 */
#include "app/demo/LinkJoints.h"

#include "engine/collections/ArraySort.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/reflection/Registration.h"
#include "framework/tags/ObjectTags.h"
#include "world/WorldWords.h"

namespace skarvel {

using engine::ConfigurableJointMotion;
using engine::Ref;
using engine::Rigidbody;

void LinkJoints::Awake() {
    std::vector<Ref<Rigidbody>> links;
    for (const auto& body : GetComponentsInChildren<Rigidbody>(true))
        if (ObjectTags::HasTag(body->gameObject(), WorldWords::LinkTag)) links.push_back(body);
    // The weakening chain reads its links in the same order.
    engine::ArraySort(links, [](const Ref<Rigidbody>& a, const Ref<Rigidbody>& b) {
        // Plain character order, so numbers in names need equal width: Link10 sorts before Link2.
        return a->gameObject()->name().compare(b->gameObject()->name());
    });
    for (size_t i = 0; i < links.size(); ++i) {
        // With three links, 0 hangs from 1, 1 from 2 and 2 from Anchor; with no Anchor the last
        // gets no joint.
        const Ref<Rigidbody> upper = i + 1 < links.size() ? links[i + 1] : Anchor;
        if (!upper) continue;
        const auto link = links[i]->transform();
        auto joint = links[i]->gameObject()->AddComponent<engine::ConfigurableJoint>();
        const engine::Vector3 pivot = (link->position() + upper->transform()->position()) * 0.5f;
        // The pivot is a world point but the anchor is local to the link, hence the conversion.
        joint->set_anchor(link->InverseTransformPoint(pivot));
        // The joint's x axis is laid along world z, so locking angular y and z below leaves the
        // swing about x.
        joint->set_axis(link->InverseTransformDirection(engine::Vector3::forward()));
        joint->set_connectedBody(upper);
        joint->set_xMotion(ConfigurableJointMotion::Locked);
        joint->set_yMotion(ConfigurableJointMotion::Locked);
        joint->set_zMotion(ConfigurableJointMotion::Locked);
        joint->set_angularYMotion(ConfigurableJointMotion::Locked);
        joint->set_angularZMotion(ConfigurableJointMotion::Locked);
    }
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::LinkJoints>("skarvel.LinkJoints")
        .Base<engine::MonoBehaviour>()
        .Field("Anchor", &skarvel::LinkJoints::Anchor);
}
