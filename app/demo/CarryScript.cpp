/*
 * Follows one carried object through fixed stages: command given, picked up, out of the hand,
 * flight reported. Each stage has a flag that is set once and never cleared, and a physics step
 * advances at most one stage. The script therefore runs once per life of the component.
 */
#include "app/demo/CarryScript.h"

#include <vector>

#include "actions/attachment/AttachmentModule.h"
#include "core/log/Log.h"
#include "engine/reflection/Registration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::Ref;
using engine::Time;

void CarryScript::FixedUpdate() {
    const auto actor = creature ? creature->GetComponent<ActorRoot>() : Ref<ActorRoot>();
    // Losing the actor or the target halts the script at its current stage. An inactive actor only
    // pauses it, while the level clock that the times come from runs on.
    if (!actor || !actor->isActiveAndEnabled() || !target || reported_) return;
    const float now = Time::timeSinceLevelLoad();
    if (!commanded_) {
        if (now < delay) return;
        commanded_ = true;
        LOG_INFO(Ref<CarryScript>(this), "{0} runs {1} on {2} at {3:F2} s", actor->name(), command, target->name(), now);
        // The target travels as the command's only argument.
        actor->RunCommand(command, std::vector<engine::Box>{engine::Box(target)});
        return;
    }
    const auto slots = actor->GetModule<AttachmentModule>();
    if (!held_) {
        // Waits for this very target; another object in the slot does not count as picked up.
        if (slots->GetObject(slot) != target) return;
        held_ = true;
        LOG_INFO(Ref<CarryScript>(this), "{0} picked up {1} at {2:F2} s", actor->name(), target->name(), now);
        return;
    }
    if (!thrown_) {
        // An empty slot alone is not enough: the target must also be active before it counts as
        // released.
        if (!slots->IsSlotFree(slot) || !target->activeInHierarchy()) return;
        thrown_ = true;
        thrownAt_ = now;
        // Starting point for the distance measured at the end.
        leftAt_ = target->transform()->position();
        LOG_INFO(Ref<CarryScript>(this), "{0} left the hand at {1:F2} s, moving {2:F1} along x", target->name(), now,
                 target->GetComponent<engine::Rigidbody>() ? target->GetComponent<engine::Rigidbody>()->velocity().x : 0.0f);
        return;
    }
    if (now - thrownAt_ < flightSeconds) return;
    reported_ = true;
    // This is the straight line between two points, not the length of the arc: from (0, 1, 0) to
    // (3, 5, 0) gives 5.0 units.
    const float flown = (target->transform()->position() - leftAt_).magnitude();
    LOG_INFO(Ref<CarryScript>(this), "{0} flew {1:F1} units; slot {2} is {3}", target->name(), flown, slot,
             slots->IsSlotFree(slot) ? "free" : "taken");
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::CarryScript;
    engine::Registration::Class<CarryScript>("skarvel.CarryScript")
        .Base<engine::MonoBehaviour>()
        .Field("creature", &CarryScript::creature)
        .Field("target", &CarryScript::target)
        .Field("command", &CarryScript::command)
        .Field("delay", &CarryScript::delay)
        .Field("slot", &CarryScript::slot)
        .Field("flightSeconds", &CarryScript::flightSeconds);
}
