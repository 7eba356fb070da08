/*
 * Sorts the target's position into above or below and front or behind, and issues a sub command
 * for each axis that has one. TargetOffset finds the offset from the best source at hand, and
 * Execute rejects it by distance before testing the vertical and then the horizontal side.
 * CanExecute lets a request in when either the request or the awareness module knows a target.
 */
#include "actions/relays/TargetRangeBranchAction.h"

#include "actions/targets/TargetRequest.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"

namespace skarvel {

using engine::Vector3;

TargetRangeBranchAction::TargetRangeBranchAction() { RequestType = &engine::TypeInfo::Of<TargetRequest>(); }

bool TargetRangeBranchAction::CanExecute(const std::shared_ptr<Request>& request) {
    return static_cast<const TargetRequest&>(*request).HasTarget() || (Awareness && Awareness->Target());
}

// Tries three sources in order: from the body part to the request's target object, the request's
// own target vector, then from the actor to the awareness target. Only the first measures from the
// part. Zero is returned when all fail, for instance if the target has gone since CanExecute.
Vector3 TargetRangeBranchAction::TargetOffset(const TargetRequest& request) {
    const auto part = BodyParts ? BodyParts->GetPart(BodyPart) : engine::Ref<engine::Transform>();
    if (const auto target = request.GetTarget(); target && part)
        return target->transform()->position() - part->position();
    if (request.HasTarget()) return request.GetTargetVector();
    const auto target = Awareness ? Awareness->Target() : engine::Ref<engine::GameObject>();
    return target ? target->transform()->position() - Actor()->transform()->position() : Vector3::zero();
}

void TargetRangeBranchAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    const Vector3 v = TargetOffset(static_cast<const TargetRequest&>(*request));
    const float squared = v.sqrMagnitude();
    // Comparing squares avoids a root, and both ends are in range: offset (3, 4) squares to 25 and
    // passes a maximum of 5. The default infinite maximum excludes no finite offset.
    if (squared < MinDistance * MinDistance || squared > MaxDistance * MaxDistance) {
        Cancel(request);
        return;
    }
    // With the default limit of -1.3, a target 1 below the limited part still counts as above; for
    // other parts the limit is 0 and it counts as below.
    const float limit = BodyPart == kLimitedPart ? HeightLimit : 0.0f;
    // A height exactly at the limit runs neither command.
    if (limit < v.y && !AboveCommand.empty())
        Actor()->RunSubCommand(AboveCommand, request, request->Args());
    else if (limit > v.y && !BelowCommand.empty())
        Actor()->RunSubCommand(BelowCommand, request, request->Args());
    // Orientation is read only when a horizontal command is set, and only after the vertical
    // command was issued, while the offset was measured before it.
    if (!FrontCommand.empty() || !BackCommand.empty()) {
        const bool ahead = engine::Mathf::Sign(v.x) == ActorOrientation::Directions()[Orientation->Facing()].x;
        if (ahead && !FrontCommand.empty())
            Actor()->RunSubCommand(FrontCommand, request, request->Args());
        else if (!ahead && !BackCommand.empty())
            Actor()->RunSubCommand(BackCommand, request, request->Args());
    }
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<TargetRangeBranchAction>("skarvel.TargetRangeBranchAction")
        .Base<ActorActionGroup>()
        .Field("FrontCommand", &TargetRangeBranchAction::FrontCommand)
        .Field("BackCommand", &TargetRangeBranchAction::BackCommand)
        .Field("AboveCommand", &TargetRangeBranchAction::AboveCommand)
        .Field("BelowCommand", &TargetRangeBranchAction::BelowCommand)
        .Field("MinDistance", &TargetRangeBranchAction::MinDistance)
        .Field("MaxDistance", &TargetRangeBranchAction::MaxDistance)
        .Field("BodyPart", &TargetRangeBranchAction::BodyPart)
        .Field("HeightLimit", &TargetRangeBranchAction::HeightLimit)
        .Field("Orientation", &TargetRangeBranchAction::Orientation, inject)
        .Field("Awareness", &TargetRangeBranchAction::Awareness, inject)
        .Field("BodyParts", &TargetRangeBranchAction::BodyParts, inject);
}
