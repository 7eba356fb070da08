/*
 * Turns a target request into one push on the actor's rigidbody. CanExecute holds the leap back by
 * ground contact and by the time since the last launch. Execute then picks the horizontal part
 * from the running speed, the target's side or the facing, joins it with the configured height,
 * and scales the result by Force and the modifiers. The request is completed before the launch
 * event goes out, so listeners run after the leap has finished its own work.
 */
#include "actions/movement/LeapAction.h"

#include <cmath>

#include "actions/CommandWords.h"
#include "actions/movement/MovementCommon.h"
#include "actions/targets/TargetRequest.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/ground/GroundContactModule.h"
#include "engine/lang/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "world/modifiers/TimedModifiers.h"

namespace skarvel {

using engine::Mathf;
using engine::Vector3;

LeapAction::LeapAction() {
    set_Name(CommandWords::Jump);
    RequestType = &engine::TypeInfo::Of<TargetRequest>();
}

void LeapAction::Initialize() {
    ActorAction::Initialize();
    // Without an event bus Launched stays null, and Execute then leaps without announcing it.
    if (Events) Launched = Events->GetEvent<engine::EventArgs>(ActorEvents::Name(ActorEvents::kLaunched));
}

bool LeapAction::CanExecute(const std::shared_ptr<Request>&) {
    // With no ground module neither contact nor the interval can be checked, so only a leap that
    // does not require ground may go.
    if (!Ground) return !RequireGround;
    if (RequireGround && !Ground->WasGroundedWithin(GroundGrace)) return false;
    // The interval holds even when RequireGround is off.
    return Ground->TimeSinceLaunchAtLeast(AlsoSinceLanding, LaunchInterval);
}

void LeapAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    const auto& target = Movement::AsTargetRequest(request, "leap");
    const auto body = Actor()->GetComponent<engine::Rigidbody>();
    if (!body) throw engine::InvalidOperationError("The leap needs a rigidbody on its actor.");
    float x;
    if (MatchSpeed) {
        const float vx = body->velocity().x;
        // LeapVector.x plays no part here. At a SpeedScale of 16, a velocity of -8 gives -0.5, and
        // speeds of 16 or more give a full 1 or -1.
        x = Mathf::Clamp01(std::fabs(vx) / SpeedScale) * Mathf::Sign(vx);
    } else {
        const Vector3 d = target.HasTarget() ? target.GetTargetVector() : ActorOrientation::Directions()[Orientation->Facing()];
        // Only the sign of the direction counts, so a distant target does not lengthen the leap.
        x = LeapVector.x * Mathf::Sign(d.x);
    }
    const Vector3 v(x, LeapVector.y, LeapVector.z);
    const float force = Force * (Modifiers ? Modifiers->ProductA() : 1.0f);
    // Setting the velocity discards the motion the body had, while the other two add to it. Of
    // those, only the impulse depends on the body's mass.
    if (ForceMode == 1) body->set_velocity(v * force);
    else if (ForceMode == 2) body->AddForce(v * force, engine::ForceMode::VelocityChange);
    else body->AddForce(v * force, engine::ForceMode::Impulse);
    if (Sounds) Sounds->PlayDescriptorSimple(*this, {CommandWords::LeapSound});
    Complete(request);
    if (Launched) Launched->Invoke(engine::Box(engine::Ref<LeapAction>(this)), std::shared_ptr<engine::EventArgs>());
}

} // namespace skarvel

// Launched is left out here because Initialize fetches it from the bus.
ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<LeapAction>("skarvel.LeapAction")
        .Base<ActorAction>()
        .Field("LeapVector", &LeapAction::LeapVector)
        .Field("ForceMode", &LeapAction::ForceMode)
        .Field("Force", &LeapAction::Force)
        .Field("LaunchInterval", &LeapAction::LaunchInterval)
        .Field("AlsoSinceLanding", &LeapAction::AlsoSinceLanding)
        .Field("MatchSpeed", &LeapAction::MatchSpeed)
        .Field("SpeedScale", &LeapAction::SpeedScale)
        .Field("RequireGround", &LeapAction::RequireGround)
        .Field("GroundGrace", &LeapAction::GroundGrace)
        .Field("Orientation", &LeapAction::Orientation, inject)
        .Field("Ground", &LeapAction::Ground, inject)
        .Field("Sounds", &LeapAction::Sounds, inject)
        .Field("Modifiers", &LeapAction::Modifiers, inject);
}
