/*
 * Delivers a melee hit in two stages, with reach tested before the request is accepted and again
 * after the delay. The routine started by Execute plays the animation, waits, and then either
 * cancels or plays the sound, messages the target and completes.
 */
#include "actions/melee/MeleeHitAction.h"

#include "actions/CommandWords.h"
#include "actions/targets/TargetRequest.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"

namespace skarvel {

using engine::Ref;

MeleeHitAction::MeleeHitAction() {
    set_Name(CommandWords::MeleeHit);
    RequestType = &engine::TypeInfo::Of<TargetRequest>();
    Animation.SlotId = 20;
    Animation.Choices.push_back(AnimationChoice{.ClipName = std::string(CommandWords::MeleeHit)});
}

bool MeleeHitAction::CanExecute(const std::shared_ptr<Request>& request) {
    // An actor without a health module is not held to this rule. With a maximum of 3, level 3 is
    // refused and level 2 goes on to the range test.
    if (RequireHurt && Health && Health->Level() >= Health->MaxLevel()) return false;
    // No request is passed, so a target out of reach is only reported and nothing is cancelled.
    return InRange(static_cast<const TargetRequest&>(*request).GetTarget(), nullptr);
}

bool MeleeHitAction::InRange(const Ref<engine::GameObject>& target, const std::shared_ptr<Request>& request) {
    // Compares squares, which avoids a root: with a Range of 5, an offset of (3, 0, 4) gives 25
    // and just counts as reached.
    const bool reached = target && target->activeInHierarchy() &&
                         (target->transform()->position() - Actor()->transform()->position()).sqrMagnitude() <= Range * Range;
    if (!reached && request) Cancel(request);
    return reached;
}

void MeleeHitAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    StartActionRoutine(HitRoutine(Ref<MeleeHitAction>(this), std::static_pointer_cast<TargetRequest>(request)));
}

engine::Routine MeleeHitAction::HitRoutine(Ref<MeleeHitAction> self, std::shared_ptr<TargetRequest> request) {
    if (self->Animations) self->Animations->Play(self->Animation);
    // With a delay of zero or less there is no pause and no second test; the check in CanExecute
    // stands.
    if (self->HitDelay > 0.0f) {
        co_yield engine::Box(CoroutineUtil::WaitForSeconds(self->HitDelay));
        // A request that has already stopped leaves before InRange could cancel it. Neither way
        // out reaches Complete.
        if (!request->IsRunning() || !self->InRange(request->GetTarget(), request)) co_return;
    }
    if (self->Sounds) self->Sounds->PlayDescriptorSimple(*self, {CommandWords::FallbackSound});
    // Sends the actor's own object along; a target with no component that handles the message is
    // not an error.
    if (const auto target = request->GetTarget())
        target->SendMessage(CommandWords::MeleeHitMessage, engine::Box(self->Actor()->gameObject()),
                            engine::SendMessageOptions::DontRequireReceiver);
    self->Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<MeleeHitAction>("skarvel.MeleeHitAction")
        .Base<ActorAction>()
        .Field("Range", &MeleeHitAction::Range)
        .Field("HitDelay", &MeleeHitAction::HitDelay)
        .Field("RequireHurt", &MeleeHitAction::RequireHurt)
        .Field("Animation", &MeleeHitAction::Animation)
        .Field("Health", &MeleeHitAction::Health, inject)
        .Field("Animations", &MeleeHitAction::Animations, inject)
        .Field("Sounds", &MeleeHitAction::Sounds, inject);
}
