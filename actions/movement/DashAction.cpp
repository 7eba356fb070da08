/*
 * Runs a dash as a routine that may push once per physics step until the duration has passed or
 * the request stops running. DashFacing fixes the direction at the start, and Push then compares
 * the body's current horizontal speed with the limit on each step. The sound handle is kept on the
 * request, so End can stop it however the dash finishes.
 */
#include "actions/movement/DashAction.h"

#include <cmath>

#include "actions/CommandWords.h"
#include "actions/movement/MovementCommon.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/ground/GroundContactModule.h"
#include "bodies/materials/PhysicMaterialModule.h"
#include "core/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/routine/WaitForFixedUpdate.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::Ref;
using engine::Vector3;

DashAction::DashAction() { set_Name(CommandWords::Dash); }

void DashAction::Initialize() {
    ActorAction::Initialize();
    // A negative force is reported but kept, and it reverses each push.
    if (Force < 0.0f) LOG_WARN(engine::Box(Ref<DashAction>(this)), CommandWords::DashNegativeForce, Name());
}

void DashAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    StartActionRoutine(DashRoutine(request));
}

void DashAction::End(const std::shared_ptr<Request>& request, bool succeeded) {
    ActorAction::End(request, succeeded);
    if (Sounds) Sounds->StopContinuous(*request);
}

// With a limit of -16, the relative form dashes right when the actor faces left, while the
// absolute form goes left whatever the facing.
FacingDirection DashAction::DashFacing() const {
    if (AbsoluteDirection) return ActorOrientation::HorizontalSide(Vector3::right() * SpeedLimit);
    const FacingDirection facing = Orientation->Facing();
    return SpeedLimit < 0.0f ? ActorOrientation::OppositeFacings()[facing] : facing;
}

// With a limit of 16 and a dash to the right, a speed of 20 is pushed left, and 10 is pushed right
// through LimitBySpeed. A speed of -20 is over the limit but runs against the dash, so it gets the
// full push to the right.
void DashAction::Push(FacingDirection facing) {
    const auto body = Actor()->GetComponent<engine::Rigidbody>();
    if (!body) return;
    const float limit = std::fabs(SpeedLimit);
    Vector3 d = ActorOrientation::Directions()[facing];
    const float v = body->velocity().x;
    if (std::fabs(v) > limit && engine::Mathf::Sign(v) == engine::Mathf::Sign(d.x))
        d = ActorOrientation::Directions()[ActorOrientation::OppositeFacings()[facing]];
    else if (std::fabs(v) < limit)
        d = Orientation->LimitBySpeed(d, limit);
    body->AddForce(d * Force);
    // Braking steps set the material too; an actor without a rigidbody has already returned.
    if (MaterialDuration > 0.0f && Materials) Materials->Push(Name(), 1, MaterialDuration);
}

engine::Routine DashAction::DashRoutine(std::shared_ptr<Request> request) {
    const float start = engine::Time::time();
    const FacingDirection facing = DashFacing();
    if (Sounds) request->Sound = engine::Box(Sounds->PlayDescriptorSimple(*this, {CommandWords::DashSound}));
    // Turns the body once, before the first push; the dash keeps the facing chosen above even if
    // later turns follow the target.
    if (TurnToFacing)
        Movement::Turn(*Actor(), static_cast<FacingDirection>(ActorOrientation::HorizontalForms()[facing]), 0);
    // The body runs before the test, so even a duration of 0 gives one pass.
    do {
        if (TurnToTarget && Awareness && Awareness->Target())
            Movement::Turn(*Actor(), Awareness->Target()->transform()->position() - Actor()->transform()->position(), 0);
        // Steps in which the ground mode does not match are skipped but still use up the duration.
        if (!Ground || Ground->MatchesGroundMode(GroundMode)) Push(facing);
        // Waiting for the physics step keeps the number of pushes independent of the frame rate:
        // one second at steps of 0.02 gives about 50.
        co_yield engine::WaitForFixedUpdate();
    } while (engine::Time::time() < start + Duration && request->IsRunning());
    // A request ended from elsewhere during the wait must not be completed again.
    if (request->IsRunning()) Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<DashAction>("skarvel.DashAction")
        .Base<ActorAction>()
        .Field("Duration", &DashAction::Duration)
        .Field("TurnToFacing", &DashAction::TurnToFacing)
        .Field("TurnToTarget", &DashAction::TurnToTarget)
        .Field("Force", &DashAction::Force)
        .Field("SpeedLimit", &DashAction::SpeedLimit)
        .Field("AbsoluteDirection", &DashAction::AbsoluteDirection)
        .Field("MaterialDuration", &DashAction::MaterialDuration)
        .Field("GroundMode", &DashAction::GroundMode)
        .Field("Orientation", &DashAction::Orientation, inject)
        .Field("Materials", &DashAction::Materials, inject)
        .Field("Awareness", &DashAction::Awareness, inject)
        .Field("Sounds", &DashAction::Sounds, inject)
        .Field("Ground", &DashAction::Ground, inject);
}
