/*
 * Gives the actor's rigidbody its push within a single Execute call and completes the request
 * before returning, so no routine runs on. The request's direction is split into a horizontal and
 * a vertical side, and each side is pushed separately. ActorOrientation supplies the direction and
 * limits the push by speed, while TimedModifiers scales the strength.
 */
#include "actions/melee/PushAction.h"

#include <cmath>

#include "actions/CommandWords.h"
#include "actions/melee/PushRequest.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"
#include "framework/camera/CameraRig.h"
#include "framework/events/GameEvents.h"
#include "framework/events/PositionEventArgs.h"

namespace skarvel {

using engine::Box;
using engine::Vector3;

PushAction::PushAction() {
    set_Name(CommandWords::Push);
    RequestType = &engine::TypeInfo::Of<PushRequest>();
}

void PushAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    // The cast is unchecked, so the request must be a TargetRequest; RequestType names
    // PushRequest, which derives from it.
    const auto& target = static_cast<const TargetRequest&>(*request);
    const Vector3 d = Orientation->GetDirection(target);
    const FacingDirection vertical = ActorOrientation::VerticalSide(d);
    const FacingDirection horizontal = ActorOrientation::HorizontalSide(d);
    // One factor scales both limit and force: at 1.5 the defaults of 16 and 60 become 24 and 90.
    const float product = Modifiers ? Modifiers->ProductA() : 1.0f;
    const float limit = SpeedLimit * product;
    const float force = Force * product;
    const auto body = Actor()->GetComponent<engine::Rigidbody>();
    // Without a rigidbody only the force is skipped; the camera event, the turn and the completion
    // still follow.
    const auto push = [&](FacingDirection side) {
        if (body) body->AddForce(Orientation->LimitBySpeed(ActorOrientation::Directions()[side], limit) * force);
    };
    // A diagonal direction makes two separate pushes, each limited on its own. PushUp and PushDown
    // gate the vertical one only.
    if (horizontal != FacingDirection::None) push(horizontal);
    if ((vertical == FacingDirection::Up && PushUp) || (vertical == FacingDirection::Down && PushDown)) push(vertical);
    if (Announce && CameraRig::Find() && std::abs(Orientation->GetVelocity().x) > 1.0f) {
        const Vector3 ahead = ActorOrientation::Directions()[horizontal];
        GameEvents::Bus().Publish(GameEvents::kCameraLookAhead, Box(Actor()),
                                  std::make_shared<PositionEventArgs>(Actor()->transform(), ahead.x, ahead.y));
    }
    // The turn gets the full direction, not the sides picked for pushing.
    if (Turn) Actor()->RunCommand(CommandWords::Turn, std::vector<Box>{Box(d), Box(int32_t{0})});
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<PushRequest>("skarvel.PushRequest")
        .Base<TargetRequest>()
        .Constructor<>()
        .Constructor<engine::Vector3>()
        .Constructor<engine::Ref<engine::GameObject>>()
        .Constructor<engine::Ref<engine::GameObject>, engine::Vector3>()
        .Constructor<engine::Ref<engine::Component>>();
    engine::Registration::Class<PushAction>("skarvel.PushAction")
        .Base<ActorAction>()
        .Field("Force", &PushAction::Force)
        .Field("SpeedLimit", &PushAction::SpeedLimit)
        .Field("PushUp", &PushAction::PushUp)
        .Field("PushDown", &PushAction::PushDown)
        .Field("Turn", &PushAction::Turn)
        .Field("Announce", &PushAction::Announce)
        .Field("Orientation", &PushAction::Orientation, inject)
        .Field("Modifiers", &PushAction::Modifiers, inject);
}
