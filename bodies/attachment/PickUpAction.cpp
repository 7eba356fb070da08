/*
 * Runs picking up an object as a coroutine tied to a request. CanExecute checks reach without side
 * effects, Execute starts PickUpRoutine, and End cleans up when the request finishes. The routine
 * turns to the target, plays animation and sound, attaches the object and completes the request.
 * Since the request can end or the target move during each wait, the routine checks again before
 * it attaches. An object already in the slot when something fails is let go through
 * ReleaseThroughThrow.
 */
#include "bodies/attachment/PickUpAction.h"

#include <string>
#include <vector>

#include "actions/CommandWords.h"
#include "actions/attachment/AttachmentModule.h"
#include "actions/base/ActionRequestCast.h"
#include "actions/targets/TargetRequest.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/animation/AnimationController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/routine/WaitForFixedUpdate.h"
#include "engine/routine/WaitForSeconds.h"
#include "world/modifiers/TimedModifiers.h"

namespace skarvel {

using engine::GameObject;
using engine::Ref;

PickUpAction::PickUpAction() {
    set_Name(CommandWords::PickUp);
    RequestType = &engine::TypeInfo::Of<TargetRequest>();
    PickUpAnimation.SlotId = 9;
    PickUpAnimation.Choices.push_back(AnimationChoice{true, std::string(CommandWords::PickUp), 1.4f});
}

bool PickUpAction::IsTargetInRange(const Ref<GameObject>& target, const std::shared_ptr<Request>& request) {
    const bool inRange = Attachments && Attachments->IsWithinReach(target, Slot, PickUpRange);
    // Cancelling happens here, so a caller that passes its request only has to leave when the
    // result is false.
    if (!inRange && request) Cancel(request);
    return inRange;
}

bool PickUpAction::CanExecute(const std::shared_ptr<Request>& request) {
    const auto target = CastRequest<TargetRequest>(request).GetTarget();
    // No request is passed, because merely asking whether the action could run must not cancel
    // anything.
    return target && IsTargetInRange(target, nullptr);
}

void PickUpAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    StartActionRoutine(PickUpRoutine(request));
}

void PickUpAction::ReleaseThroughThrow(const std::shared_ptr<Request>& request) {
    Actor()->RunSubCommand(CommandWords::Throw, request, std::vector<engine::Box>{engine::Box(Slot)});
}

engine::Routine PickUpAction::PickUpRoutine(std::shared_ptr<Request> request) {
    // A reference into the request; it stays valid across the waits because the routine holds its
    // own shared pointer.
    auto& targetRequest = CastRequest<TargetRequest>(request);
    if (Approach) {
        std::vector<engine::Box> turnArgs;
        turnArgs.push_back(engine::Box(targetRequest.GetTarget()));
        turnArgs.push_back(engine::Box(int32_t{1}));
        co_yield Actor()->RunCommandRoutine(CommandWords::Turn, std::move(turnArgs));
        if (!request->IsRunning() || !IsTargetInRange(targetRequest.GetTarget(), request)) co_return;
    }
    if (FaceTarget && Orientation) Orientation->set_Offset(targetRequest.GetTargetVector());
    // Stays 0 without an animator, and then the wait after the attachment is skipped.
    float remaining = 0.0f;
    if (Animator) {
        request->Playback = Animator->Play(PickUpAnimation);
        remaining = Animator->GetRemainingTime(request->Playback, false);
    }
    if (Sounds) Sounds->PlayDescriptorSimple(*this, {CommandWords::SlotBaseTake});
    if (Modifiers)
        if (const auto modifier = Modifiers->ModifierFor(targetRequest.GetTarget())) {
            // End removes the modifier only after a failure; on success it stays on while the
            // object is held. The vertical velocity is scaled once, here: with a FactorA of 0.5, a
            // y of 4 becomes 2.
            Modifiers->Add(modifier);
            if (const auto body = Actor()->GetComponent<engine::Rigidbody>()) {
                auto velocity = body->velocity();
                velocity.y *= modifier->FactorA;
                body->set_velocity(velocity);
            }
        }
    if (AttachDelay > 0.0f) {
        co_yield engine::WaitForSeconds(AttachDelay);
        if (!request->IsRunning()) co_return;
    }
    if (!IsTargetInRange(targetRequest.GetTarget(), request)) co_return;
    const auto target = targetRequest.GetTarget();
    target->SendMessage(CommandWords::PickedUpMessage, engine::Box(Actor()->gameObject()),
                        engine::SendMessageOptions::DontRequireReceiver);
    // The receiver of the message may have moved or destroyed the target, so reach is tested once
    // more. A true result also proves that Attachments is set, which the lines below rely on.
    if (!IsTargetInRange(target, request)) co_return;
    const auto proxy = Attachments->Attach(Slot, target, true);
    // Lets a physics step pass between attaching the object and placing it at its offset.
    co_yield engine::WaitForFixedUpdate();
    Attachments->Place(Slot, target, proxy, HoldOffset);
    // The time was read before AttachDelay, so that part is taken off: 1.0 s remaining with a
    // delay of 0.2 leaves 0.8 s to wait.
    if (remaining - AttachDelay > 0.0f) co_yield engine::WaitForSeconds(remaining - AttachDelay);
    Attachments->Confirm(Slot, target);

    // The request may have ended during the last two waits. End may then have emptied the slot
    // already, so the slot is tested to avoid a second throw.
    if (!request->IsRunning()) {
        if (Attachments->IsAttached(Slot)) ReleaseThroughThrow(request);
        co_return;
    }
    const auto sub = Complete(request);
    if (!sub) co_return;
    while (!sub->IsDone()) co_yield engine::Box();
    // The follow-up request decides the outcome: if it ends in any state but Succeeded, the object
    // is released.
    if (sub->State() != Request::Succeeded) ReleaseThroughThrow(request);
}

void PickUpAction::End(const std::shared_ptr<Request>& request, bool succeeded) {
    ActorAction::End(request, succeeded);
    if (Animator) Animator->Stop(request->Playback);
    // Success keeps both the object in the slot and the modifier.
    if (succeeded) return;
    if (Attachments && Attachments->IsAttached(Slot)) ReleaseThroughThrow(request);
    // The modifier was not stored, so this relies on ModifierFor naming the same one for the
    // target as it did in the routine.
    if (Modifiers)
        if (const auto* targetRequest = dynamic_cast<const TargetRequest*>(request.get()))
            if (const auto modifier = Modifiers->ModifierFor(targetRequest->GetTarget())) Modifiers->Remove(modifier);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<PickUpAction>("skarvel.PickUpAction")
        .Base<ActorAction>()
        .Field("PickUpRange", &PickUpAction::PickUpRange)
        .Field("AttachDelay", &PickUpAction::AttachDelay)
        .Field("HoldOffset", &PickUpAction::HoldOffset)
        .Field("Slot", &PickUpAction::Slot)
        .Field("FaceTarget", &PickUpAction::FaceTarget)
        .Field("Approach", &PickUpAction::Approach)
        .Field("PickUpAnimation", &PickUpAction::PickUpAnimation)
        .Field("Attachments", &PickUpAction::Attachments, inject)
        .Field("Animator", &PickUpAction::Animator, inject)
        .Field("Orientation", &PickUpAction::Orientation, inject)
        .Field("Sounds", &PickUpAction::Sounds, inject)
        .Field("Modifiers", &PickUpAction::Modifiers, inject);
}
