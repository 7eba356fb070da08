/*
 * Chooses between two commands by comparing the directions of two configurable vectors. Execute
 * resolves both sources through VectorOf, drops their z parts, measures the angle between them and
 * issues one sub command with the request's own arguments before completing it. Sources that
 * cannot be resolved become zero vectors, which Execute treats as a right angle instead of failing
 * the request.
 */
#include "actions/relays/DirectionBranchAction.h"

#include "actions/targets/TargetRequest.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"

namespace skarvel {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;

// Execute casts its request to TargetRequest without a check, so the type named here must stay
// TargetRequest or something derived from it.
DirectionBranchAction::DirectionBranchAction() { RequestType = &engine::TypeInfo::Of<TargetRequest>(); }

Vector3 DirectionBranchAction::VectorOf(DirectionSource source, const TargetRequest& request) const {
    // Offsets run from the actor to the target. A null target yields zero, which later counts as
    // 90 degrees.
    const auto offsetTo = [&](const Ref<engine::GameObject>& target) {
        return target ? target->transform()->position() - Actor()->transform()->position() : Vector3::zero();
    };
    switch (source) {
    case DirectionSource::RequestVector: return request.GetTargetVector();
    case DirectionSource::TargetOffset: return Awareness ? offsetTo(Awareness->Target()) : Vector3::zero();
    case DirectionSource::SecondaryOffset: return Awareness ? offsetTo(Awareness->SecondaryTarget()) : Vector3::zero();
    case DirectionSource::Velocity: {
        // The body is looked up on each call, so an actor without a Rigidbody simply has no
        // direction here.
        const auto body = Actor()->GetComponent<engine::Rigidbody>();
        return body ? body->velocity() : Vector3::zero();
    }
    case DirectionSource::Up: return Vector3::up();
    case DirectionSource::Right: return Vector3::right();
    }
    // Reached only when the source holds a number outside the enum, for instance from bad field
    // data.
    return Vector3::zero();
}

void DirectionBranchAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    const auto& target = static_cast<const TargetRequest&>(*request);
    const Vector3 a = VectorOf(SourceA, target);
    const Vector3 b = VectorOf(SourceB, target);
    const Vector2 a2(a.x, a.y), b2(b.x, b.y);
    // A vector without direction stands square to everything.
    const bool undirected = a2.sqrMagnitude() == 0.0f || b2.sqrMagnitude() == 0.0f;
    // An undirected pair gets 90, so a limit of 90 sends it to OtherCommand and a limit of 91 to
    // WithinCommand.
    const float angle = undirected ? 90.0f : Vector2::Angle(a2, b2);
    // The comparison is strict: an angle equal to the limit runs OtherCommand. With Up and Right
    // as sources the angle is 90, so a limit of 45 also picks OtherCommand.
    Actor()->RunSubCommand(angle < AngleLimit ? WithinCommand : OtherCommand, request, request->Args());
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    using S = DirectionSource;
    engine::Registration::Enum<S>("skarvel.DirectionSource", {{S::RequestVector, "RequestVector"},
                                                               {S::TargetOffset, "TargetOffset"},
                                                               {S::SecondaryOffset, "SecondaryOffset"},
                                                               {S::Velocity, "Velocity"},
                                                               {S::Up, "Up"},
                                                               {S::Right, "Right"}});
    engine::Registration::Class<DirectionBranchAction>("skarvel.DirectionBranchAction")
        .Base<ActorActionGroup>()
        .Field("SourceA", &DirectionBranchAction::SourceA)
        .Field("SourceB", &DirectionBranchAction::SourceB)
        .Field("AngleLimit", &DirectionBranchAction::AngleLimit)
        .Field("WithinCommand", &DirectionBranchAction::WithinCommand)
        .Field("OtherCommand", &DirectionBranchAction::OtherCommand)
        .Field("Awareness", &DirectionBranchAction::Awareness, {.attributes = InjectAttribute::Mark()});
}
