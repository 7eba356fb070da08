/*
 * Runs one request as a coroutine that Execute starts. Sub-commands, locks, turn, sound and push
 * come before the first wait; after each wait the routine checks that the request still runs, and
 * at the end it completes it. The request carries state from PlayRoutine to End: the sound and the
 * loop's playback are stored in it, and End hands both on to be stopped, for success and failure
 * alike.
 */
#include "actions/animation/PlayAnimationAction.h"

#include <cmath>
#include <string>

#include "actions/CommandWords.h"
#include "actions/animation/PlayAnimationRequest.h"
#include "actors/locks/LockNames.h"
#include "actors/locks/LockRegistry.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/animation/AnimationController.h"
#include "bodies/ground/GroundContactModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/routine/WaitForSeconds.h"
#include "framework/tags/ObjectTags.h"
#include "framework/tags/Tags.h"

namespace skarvel {

using engine::Vector2;
using engine::Vector3;

namespace {

const std::string kKeyA(LockNames::At(CommandWords::PlayLockA));
const std::string kKeyB(LockNames::At(CommandWords::PlayLockB));
const std::string kKeyC(LockNames::At(CommandWords::PlayLockC));

// The sign with 0 counted as positive.
float SignOf(float value) { return value < 0.0f ? -1.0f : 1.0f; }

} // namespace

// The throw word is only the default of SlotCommand, a registered field; with an empty text
// PlayRoutine runs no slot commands.
PlayAnimationAction::PlayAnimationAction() : SlotCommand(CommandWords::Throw) {
    set_Name(CommandWords::PlayAnimation);
    RequestType = &engine::TypeInfo::Of<PlayAnimationRequest>();
}

void PlayAnimationAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    StartActionRoutine(PlayRoutine(request));
}

// Only the signs of v matter: it points to the other body or, when that body is faster than 15
// (225 squared), back along its path. With PushVector (3, 4), PushSpeed 10 and the other on the
// right, w is (-3, 4), then (-0.6, 0.8), and the actor's velocity becomes (-6, 8).
void PlayAnimationAction::KnockBack(const engine::Ref<engine::Component>& other) {
    const auto actorBody = Actor()->GetComponent<engine::Rigidbody>();
    if (!actorBody) return;
    Vector3 v;
    const auto otherBody = other->GetComponent<engine::Rigidbody>();
    if (otherBody && otherBody->velocity().sqrMagnitude() > 225.0f) v = otherBody->velocity() * -1.0f;
    else v = other->transform()->position() - Actor()->transform()->position();
    Vector2 w(-SignOf(v.x) * PushVector.x, PushVector.y);
    // An airborne actor with v pointing up loses the vertical part before normalizing, so the full
    // PushSpeed goes sideways: (-3, 4) ends as (-10, 0).
    if (v.y > 0.0f && Ground && !Ground->IsGrounded()) w.y = 0.0f;
    w = w.normalized() * PushSpeed;
    const Vector3 c = actorBody->velocity();
    // The push does not slow an actor already moving faster the same way: c.x of -12 beats w.x of
    // -6, while 12 is replaced by -6.
    if (std::fabs(c.x) > std::fabs(w.x) && SignOf(w.x) == SignOf(c.x)) w.x = c.x;
    actorBody->set_velocity(Vector3(w.x, w.y, 0.0f));
}

void PlayAnimationAction::RunSlotCommand(const std::shared_ptr<Request>& request, AttachSlot slot, bool flagged) {
    std::vector<engine::Box> args{engine::Box(slot)};
    if (flagged) args.push_back(engine::Box(true));
    Actor()->RunSubCommand(SlotCommand, request, std::move(args));
}

// The request is taken by value, so the coroutine's own pointer keeps it alive across the waits.
engine::Routine PlayAnimationAction::PlayRoutine(std::shared_ptr<Request> request) {
    const auto actor = Actor();
    if (!SlotCommand.empty()) {
        for (const AttachSlot slot : Slots) RunSlotCommand(request, slot, false);
        for (const AttachSlot slot : FlaggedSlots) RunSlotCommand(request, slot, true);
    }
    if (Locks) {
        if (LockB) Locks->Request(Name(), kKeyB, false);
        if (LockA) Locks->Request(Name(), kKeyA, false);
        if (LockC) Locks->Request(Name(), kKeyC, false);
    }
    // None becomes the horizontal form of the current facing; without an Orientation the turn
    // command gets None.
    FacingDirection facing = Facing;
    if (facing == FacingDirection::None && Orientation)
        facing = static_cast<FacingDirection>(ActorOrientation::HorizontalForms()[Orientation->Facing()]);
    std::vector<engine::Box> turnArgs;
    turnArgs.push_back(engine::Box(facing));
    turnArgs.push_back(engine::Box(int32_t{3}));
    actor->RunCommand(CommandWords::Turn, std::move(turnArgs));
    if (Sounds) request->Sound = engine::Box(Sounds->PlayDescriptorSimple(*this, {CommandWords::PlayAnimation}));
    if (PushSpeed > 0.0f)
        if (const auto* play = dynamic_cast<const PlayAnimationRequest*>(request.get()); play && play->Other)
            if (!ObjectTags::HasTag(play->Other->gameObject(), Tags::Actor)) KnockBack(play->Other);

    // Stays 0 without a first animation, so the last wait covers the whole Duration. With Duration
    // 2 and a first animation of 0.5 seconds, the loop gets 1.5.
    float first = 0.0f;
    if (Animation.HasAny() && Duration > 0.0f && Animator) {
        const auto handle = Animator->Play(Animation);
        first = Animator->GetRemainingTime(handle, false);
        co_yield engine::WaitForSeconds(first);
        // The request may have ended during the wait; a loop started now would play on, since End
        // has already run.
        if (!request->IsRunning()) co_return;
    }
    if (LoopAnimation.HasAny() && Duration > 0.0f && Animator)
        request->Playback = Animator->PlayWithMode(LoopAnimation, true);
    co_yield engine::WaitForSeconds(Duration - first);
    if (!request->IsRunning()) co_return;
    Complete(request);
}

// Name() and the three flags must select the same keys here as in PlayRoutine, so they must not
// change while a request runs. The locks come last because a missing registry returns early.
void PlayAnimationAction::End(const std::shared_ptr<Request>& request, bool succeeded) {
    ActorAction::End(request, succeeded);
    if (Animator) Animator->Stop(request->Playback);
    if (Sounds) Sounds->StopContinuous(*request);
    if (!Locks) return;
    if (LockA) Locks->Release(Name(), kKeyA);
    if (LockB) Locks->Release(Name(), kKeyB);
    if (LockC) Locks->Release(Name(), kKeyC);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<PlayAnimationRequest>("skarvel.PlayAnimationRequest")
        .Base<Request>()
        .Field("Other", &PlayAnimationRequest::Other)
        .Field("Value", &PlayAnimationRequest::Value)
        .Constructor<>()
        .Constructor<engine::Ref<engine::Component>, int32_t>()
        .Constructor<engine::Ref<engine::GameObject>>()
        .Constructor<engine::Vector3>();
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<PlayAnimationAction>("skarvel.PlayAnimationAction")
        .Base<ActorAction>()
        .Field("Duration", &PlayAnimationAction::Duration)
        .Field("Slots", &PlayAnimationAction::Slots)
        .Field("FlaggedSlots", &PlayAnimationAction::FlaggedSlots)
        .Field("LockA", &PlayAnimationAction::LockA)
        .Field("LockB", &PlayAnimationAction::LockB)
        .Field("LockC", &PlayAnimationAction::LockC)
        .Field("Facing", &PlayAnimationAction::Facing)
        .Field("PushVector", &PlayAnimationAction::PushVector)
        .Field("PushSpeed", &PlayAnimationAction::PushSpeed)
        .Field("Animation", &PlayAnimationAction::Animation)
        .Field("LoopAnimation", &PlayAnimationAction::LoopAnimation)
        .Field("SlotCommand", &PlayAnimationAction::SlotCommand)
        .Field("Animator", &PlayAnimationAction::Animator, inject)
        .Field("Orientation", &PlayAnimationAction::Orientation, inject)
        .Field("Sounds", &PlayAnimationAction::Sounds, inject)
        .Field("Locks", &PlayAnimationAction::Locks, inject)
        .Field("Ground", &PlayAnimationAction::Ground, inject);
}
