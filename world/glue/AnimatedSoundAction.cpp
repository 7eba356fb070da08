/*
 * Plays an animation and a sound for a set time under optional locks, as one request. Execute
 * begins the request and starts the Perform routine, which calls Begun once and then FollowTarget
 * after each fixed step until the time is up or the request stops running. End gives back what
 * Begun took, using the playback and sound kept on the request.
 */
#include "world/glue/AnimatedSoundAction.h"

#include <string>

#include "actions/CommandWords.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/locks/LockNames.h"
#include "actors/locks/LockRegistry.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/requests/Request.h"
#include "actors/root/ActorRoot.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/animation/AnimationController.h"
#include "engine/reflection/Registration.h"
#include "engine/routine/WaitForFixedUpdate.h"
#include "engine/time/Time.h"

namespace skarvel {
namespace {

std::string Standard(int position) { return std::string(LockNames::At(position)); }

} // namespace

AnimatedSoundAction::AnimatedSoundAction() {
    // A name that is already set is kept; it also serves as the lock owner.
    if (Name().empty()) set_Name(CommandWords::AnimatedSoundName);
    Animation.Choices = {AnimationChoice{true, std::string(CommandWords::AnimatedSoundClip), 1.0f}};
    Animation.SlotId = kSlot;
}

void AnimatedSoundAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    StartActionRoutine(Perform(engine::Ref<AnimatedSoundAction>(this), request));
}

// Each injected part is optional here: a missing one skips its locks, animation or sound and the
// rest still runs. End reads the name and the lock flags again, so neither may change while the
// action runs, or a lock taken here would not be matched by its release.
void AnimatedSoundAction::Begun(Request& request) {
    const std::string owner = Name();
    if (Locks) {
        if (TakeLockThree) Locks->Request(owner, Standard(3), false);
        if (TakeLockOne) Locks->Request(owner, Standard(1), false);
        if (TakeLockSeven) Locks->Request(owner, Standard(7), false);
    }
    // The playback is stored on the request so that End stops this one.
    if (Animations) request.Playback = Animations->PlayWithMode(Animation, true);
    if (Sounds) request.Sound = engine::Box(Sounds->PlayDescriptorSimple(*this, {CommandWords::AnimatedSoundFallback}));
}

void AnimatedSoundAction::FollowTarget() {
    if (!FaceTarget || !Awareness) return;
    const auto target = Awareness->SecondaryTarget();
    if (!target) return;
    const auto turn = Actor()->RunCommandFrom(CommandWords::Turn, Handle(), std::vector<engine::Box>{engine::Box(target)});
    // The follow animation plays only if the turn command gave a request that has not failed. The
    // turn is asked for anew on every pass of the loop.
    if (turn && turn->State() != Request::Failed && Animations) Animations->Play(FollowAnimation);
}

// Both parameters are taken by value because the routine outlives the call that starts it;
// references could dangle after the first wait.
engine::Routine AnimatedSoundAction::Perform(engine::Ref<AnimatedSoundAction> self, std::shared_ptr<Request> request) {
    self->Begun(*request);
    const float start = engine::Time::time();
    for (;;) {
        self->FollowTarget();
        co_yield engine::WaitForFixedUpdate();
        // The action can be destroyed during the wait, so the reference is tested before any
        // member is used.
        if (!self) co_return;
        // Tested after the wait, so even a Duration of 0 gets one turn and one fixed step. Started
        // at time 5 with a Duration of 2, it leaves at the first check at 7 or later.
        if (!request->IsRunning() || engine::Time::time() - start >= self->Duration) break;
    }
    self->Complete(request);
}

// Cleans up the same way whether or not the action succeeded; the result is only passed on to the
// base class, which ends the request last.
void AnimatedSoundAction::End(const std::shared_ptr<Request>& request, bool succeeded) {
    const std::string owner = Name();
    if (Locks) {
        if (TakeLockOne) Locks->Release(owner, Standard(1));
        if (TakeLockThree) Locks->Release(owner, Standard(3));
        if (TakeLockSeven) Locks->Release(owner, Standard(7));
    }
    if (Animations) Animations->Stop(request->Playback);
    if (Sounds) Sounds->StopContinuous(*request);
    ActorAction::End(request, succeeded);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::AnimatedSoundAction;
    using skarvel::InjectAttribute;
    engine::Registration::Class<AnimatedSoundAction>("skarvel.AnimatedSoundAction")
        .Base<skarvel::ActorAction>()
        .Field("Duration", &AnimatedSoundAction::Duration)
        .Field("TakeLockThree", &AnimatedSoundAction::TakeLockThree)
        .Field("TakeLockSeven", &AnimatedSoundAction::TakeLockSeven)
        .Field("TakeLockOne", &AnimatedSoundAction::TakeLockOne)
        .Field("FaceTarget", &AnimatedSoundAction::FaceTarget)
        .Field("Animation", &AnimatedSoundAction::Animation)
        .Field("FollowAnimation", &AnimatedSoundAction::FollowAnimation)
        .Field("Animations", &AnimatedSoundAction::Animations, {.attributes = InjectAttribute::Mark()})
        .Field("Sounds", &AnimatedSoundAction::Sounds, {.attributes = InjectAttribute::Mark()})
        .Field("Locks", &AnimatedSoundAction::Locks, {.attributes = InjectAttribute::Mark()})
        .Field("Awareness", &AnimatedSoundAction::Awareness, {.attributes = InjectAttribute::Mark()});
}
