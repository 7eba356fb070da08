/*
 * Joins the actor to the request's target by a rigid joint stored under a key, or removes the
 * joint of that key. The joint module owns the lookup by key, and this action decides whether to
 * reuse a joint, create one or leave things alone. The request completes in each of these cases,
 * including when there is no joint module.
 */
#include "bodies/utility/ConnectJointAction.h"

#include "actions/CommandWords.h"
#include "actions/joints/JointConnectionModule.h"
#include "actions/targets/TargetRequest.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "engine/lang/Exceptions.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

using engine::ConfigurableJointMotion;
using engine::Ref;

ConnectJointAction::ConnectJointAction() : Key(CommandWords::DefaultJointKey) {
    // Announces the request type that Execute casts to when connecting.
    RequestType = &engine::TypeInfo::Of<TargetRequest>();
}

void ConnectJointAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    if (Disconnect) {
        if (Joints) Joints->Disconnect(Key);
    } else {
        auto* target = dynamic_cast<TargetRequest*>(request.get());
        // Only connecting needs a target, so a disconnect accepts any request type. A null request
        // fails the cast as well.
        if (!target) throw engine::InvalidCastError("The joint connection takes target requests.");
        ConnectTo(target->GetTarget());
    }
    Complete(request);
}

void ConnectJointAction::ConnectTo(const Ref<engine::GameObject>& target) {
    if (!Joints) return;
    if (target) {
        // Already joined the other way.
        const auto own = Actor()->GetComponent<engine::Rigidbody>();
        // A second joint between the same two bodies is avoided. The test on own matters because a
        // joint anchored to the world has no connected body and would otherwise match an actor
        // without a rigidbody.
        for (const auto& joint : target->GetComponents<engine::Joint>())
            if (own && joint->connectedBody() == own) return;
    }
    if (Joints->HasJoint(Key)) {
        // An existing joint is only pointed at the new target. The settings below are not applied
        // again, so a changed EnableCollision does not reach it.
        Joints->Connect(Key, target);
        return;
    }
    const auto joint = Joints->AddJoint<engine::ConfigurableJoint>(Key, target);
    if (!joint) return;
    joint->set_axis({0.0f, 0.0f, 1.0f});
    joint->set_enablePreprocessing(false);
    joint->set_enableCollision(EnableCollision);
    // With all three linear and all three angular motions locked, the joint allows no relative
    // movement and acts like a fixed joint.
    joint->set_xMotion(ConfigurableJointMotion::Locked);
    joint->set_yMotion(ConfigurableJointMotion::Locked);
    joint->set_zMotion(ConfigurableJointMotion::Locked);
    joint->set_angularXMotion(ConfigurableJointMotion::Locked);
    joint->set_angularYMotion(ConfigurableJointMotion::Locked);
    joint->set_angularZMotion(ConfigurableJointMotion::Locked);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<ConnectJointAction>("skarvel.ConnectJointAction")
        .Base<ActorAction>()
        .Field("Key", &ConnectJointAction::Key)
        .Field("Disconnect", &ConnectJointAction::Disconnect)
        .Field("EnableCollision", &ConnectJointAction::EnableCollision)
        .Field("Joints", &ConnectJointAction::Joints, inject);
}
