/*
 * Reads the velocities of the actor's body and of the target's body, weights each by its factor
 * and writes the sum to one of them, all within a single Execute. The target is resolved through
 * the request, so both methods need a TargetRequest.
 */
#include "actions/turning/MatchVelocityAction.h"

#include "actions/handlers/RequestKind.h"
#include "actions/targets/TargetRequest.h"
#include "actors/root/ActorRoot.h"
#include "engine/lang/Exceptions.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"

namespace skarvel {
namespace {

engine::Ref<engine::Rigidbody> TargetBody(const TargetRequest& request) {
    const auto target = request.GetTarget();
    return target ? target->GetComponent<engine::Rigidbody>() : engine::Ref<engine::Rigidbody>();
}

} // namespace

MatchVelocityAction::MatchVelocityAction() { RequestType = &engine::TypeInfo::Of<TargetRequest>(); }

bool MatchVelocityAction::CanExecute(const std::shared_ptr<Request>& request) {
    const auto& targeted = RequireKind<TargetRequest>(*this, request);
    // Only a turn of the target's body depends on a target here; for its own body the actor passes
    // without one.
    return !ApplyToTarget || static_cast<bool>(TargetBody(targeted));
}

void MatchVelocityAction::Execute(const std::shared_ptr<Request>& request) {
    const auto& targeted = RequireKind<TargetRequest>(*this, request);
    Begin(request);
    const auto own = Actor()->GetComponent<engine::Rigidbody>();
    const auto other = TargetBody(targeted);
    const auto body = ApplyToTarget ? other : own;
    // The actor's body is needed even when the target's is set, because its velocity enters the
    // sum.
    if (!own || !body) throw engine::InvalidOperationError(ToString() + " has no body to set.");
    engine::Vector3 velocity = own->velocity() * OwnFactor;
    // Without a target body this term drops out. Own speed 4 with factor 0.5 and target speed 10
    // with factor 0.2 give 2 + 2 = 4.
    if (other) velocity = velocity + other->velocity() * TargetFactor;
    body->set_velocity(velocity);
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::MatchVelocityAction;
    engine::Registration::Class<MatchVelocityAction>("skarvel.MatchVelocityAction")
        .Base<skarvel::ActorAction>()
        .Field("ApplyToTarget", &MatchVelocityAction::ApplyToTarget)
        .Field("OwnFactor", &MatchVelocityAction::OwnFactor)
        .Field("TargetFactor", &MatchVelocityAction::TargetFactor);
}
