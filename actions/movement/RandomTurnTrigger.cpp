/*
 * Runs a command at random intervals, if wanted only while the target is within a cone ahead of
 * the actor. Start draws the first time, and each update that finds it passed draws the next one,
 * whether or not the command ran. A failed check therefore costs a whole interval and is not
 * repeated on the next frame.
 */
#include "actions/movement/RandomTurnTrigger.h"

#include <cmath>

#include "actors/awareness/TargetAwareness.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/requests/Request.h"
#include "actors/root/ActorRoot.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"

namespace skarvel {

void RandomTurnTrigger::Start() {
    ActorBehaviour::Start();
    Schedule();
}

// With intervals from 2 to 5 seconds, a draw of 0.5 sets the next time 3.5 seconds ahead.
void RandomTurnTrigger::Schedule() {
    NextTime = engine::Time::time() + MinInterval + (MaxInterval - MinInterval) * engine::Random::value();
}

// Gives 0 for a target level with the actor and straight ahead. At yaw 90, side is -1 and a target
// to the right gives an arctangent of -90, so the two cancel; a target 45 degrees above gives 45.
// The caller must have checked that a target exists.
float RandomTurnTrigger::TargetAngle() const {
    const engine::Vector3 actor = Actor()->transform()->position();
    const engine::Vector3 target = Awareness->Target()->transform()->position();
    const float yaw = Actor()->transform()->eulerAngles().y - 180.0f;
    const float side = yaw == 0.0f ? 0.0f : engine::Mathf::Sign(yaw);
    return 90.0f * side - engine::Mathf::Rad2Deg * std::atan2(actor.x - target.x, actor.y - target.y);
}

void RandomTurnTrigger::Update() {
    if (!IsInitialized() || !IsStarted() || engine::Time::time() <= NextTime) return;
    if (RequireTargetInFront) {
        if (!Awareness || !Awareness->Target()) {
            Schedule();
            return;
        }
        const float angle = TargetAngle();
        // Both bounds are exclusive, so exactly 60 degrees is already outside.
        if (!(angle > -60.0f && angle < 60.0f)) {
            Schedule();
            return;
        }
    }
    Actor()->RunCommandFrom(Command, SharedHandle(engine::Ref<RandomTurnTrigger>(this)), std::nullopt);
    Schedule();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<RandomTurnTrigger>("skarvel.RandomTurnTrigger")
        .Base<ActorBehaviour>()
        .Field("Command", &RandomTurnTrigger::Command)
        .Field("RequireTargetInFront", &RandomTurnTrigger::RequireTargetInFront)
        .Field("MinInterval", &RandomTurnTrigger::MinInterval)
        .Field("MaxInterval", &RandomTurnTrigger::MaxInterval)
        .Field("NextTime", &RandomTurnTrigger::NextTime)
        .Field("Awareness", &RandomTurnTrigger::Awareness, inject);
}
