/*
 * Runs an attack as one coroutine: turn, lunge, animation, wind-up, strikes and a wait for the
 * rest of the animation. Each pass of the strike loop calls Strike, which has the impulse module
 * hit what lies in the spheres and passes the resulting flags on to the follow-up commands, the
 * hit sound and the effects. A Run local to the coroutine carries hits and flags from strike to
 * strike, so they are never left over from an earlier attack. The request may end during a wait or
 * through a follow-up command, so it is tested again before the strikes, between them and before
 * completion.
 */
#include "actions/attack/AttackAction.h"

#include <string>

#include "actions/CommandWords.h"
#include "actions/targets/TargetRequest.h"
#include "actors/components/SceneSingleton.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/time/Time.h"
#include "framework/physics/SurfaceTypes.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Box;
using engine::Ref;
using engine::Vector3;

namespace {

AnimationChoiceList DefaultAnimations() {
    AnimationChoiceList list;
    list.SlotId = 6;
    for (const char* clip : {CommandWords::Attack, CommandWords::AttackClipB, CommandWords::AttackClipC,
                             CommandWords::AttackClipD, CommandWords::AttackClipE})
        list.Choices.push_back(AnimationChoice{.ClipName = std::string(clip)});
    return list;
}


// Asks only for a collider on the object itself; an object without one does not count as a
// trigger.
bool IsTriggerObject(const Ref<engine::GameObject>& object) {
    const auto collider = object->GetComponent<engine::Collider>();
    return collider && collider->isTrigger();
}

} // namespace

/// What one run of the hit routine keeps between strikes.
struct AttackAction::Run {
    std::shared_ptr<TargetRequest> request;
    float remainingAnimation = 0.0f;
    /// Objects hit so far; not used when objects may be hit again.
    ImpulseModule::ObjectSet hitSet;
    // Strike clears and refills this, so after the loop it holds what the last strike found.
    ImpulseModule::ObjectList hitList;
    // Holds prefabs, not the instances made from them, so that SpawnEffects uses each prefab at
    // most once per run.
    std::vector<Ref<engine::GameObject>> spawned;
    // Given like the sphere offsets, for an actor facing right at scale 1; SpawnEffects mirrors
    // and scales it.
    Vector3 effectPoint;
    // Strike adds its flags at its very end, so while a strike is handled this still tells what
    // the earlier ones did.
    AreaHitFlags allFlags = AreaHitFlags::None;
};

AttackAction::AttackAction() {
    set_Name(CommandWords::Attack);
    RequestType = &engine::TypeInfo::Of<TargetRequest>();
    // Three overlapping spheres form an arc in front of the actor. Together they reach from 0.25
    // to 1.5 in x and from -1 to 1 in y.
    for (const Vector3& offset : {Vector3(0.75f, 0.5f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(0.75f, -0.5f, 0.0f)})
        HitSpheres.push_back(std::make_shared<HitSphere>(offset, 0.5f));
    Animations = DefaultAnimations();
}

// A RequiredSlot of 0 asks for nothing; any other needs the attachment module and an object in
// that slot. The ground test applies in both cases.
bool AttackAction::CanExecute(const std::shared_ptr<Request>&) {
    const auto slot = static_cast<int32_t>(RequiredSlot);
    if (slot != 0 && !(Attachments && Attachments->IsAttached(slot))) return false;
    return GroundMatches();
}

void AttackAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    // The routine is static and gets the action and the request as arguments, so its frame holds
    // its own references to both. The cast is unchecked and relies on the RequestType set in the
    // constructor.
    StartActionRoutine(HitRoutine(Ref<AttackAction>(this), std::static_pointer_cast<TargetRequest>(request)));
}

// Stops the playbacks only for a synchronized attack, so that an early end also cuts the animation
// short. Without SyncWithAnimation the request ends before the animation does, and the clip is
// left to play out.
void AttackAction::End(const std::shared_ptr<Request>& request, bool succeeded) {
    ActorAction::End(request, succeeded);
    if (!SyncWithAnimation || !Animation) return;
    if (request->Playback) Animation->Stop(request->Playback);
    if (request->SecondPlayback) Animation->Stop(request->SecondPlayback);
}

engine::Routine AttackAction::HitRoutine(Ref<AttackAction> self, std::shared_ptr<TargetRequest> request) {
    Run run;
    run.request = request;
    // Serves the turn and the lunge only; Strike takes its direction from the actor's facing.
    const Vector3 direction = self->Orientation->GetDirection(*request);
    if (self->TurnFirst) {
        const auto turned = self->Actor()->RunCommand(
            CommandWords::Turn, std::vector<Box>{Box(direction), Box(int32_t{1}), Box(self->TurnSpeed)});
        // Waits only if the turn command returned something, so an attack without a turn loses no
        // time.
        if (turned && self->TurnWait > 0.0f) co_yield Box(CoroutineUtil::WaitForSeconds(self->TurnWait));
    }
    // Only the sign of the target direction is used, to mirror x: a lunge of (1, 0.2, 0) at speed
    // 5 towards the left gives (-5, 1, 0). LungeDirection is not normalized, so its length counts
    // too. VelocityChange leaves out the body's mass.
    if (self->LungeSpeed > 0.0f && self->LungeDirection != Vector3::zero()) {
        if (const auto body = self->Actor()->GetComponent<engine::Rigidbody>()) {
            const Vector3& lunge = self->LungeDirection;
            body->AddForce(Vector3(lunge.x * engine::Mathf::Sign(direction.x), lunge.y, lunge.z) * self->LungeSpeed,
                           engine::ForceMode::VelocityChange);
        }
    }
    if (self->Animation) {
        // The playbacks are kept in the request because End needs them to stop the clips. The
        // remaining time is read here, before the wind-up, and comes from the first animation
        // alone.
        request->Playback = self->Animation->Play(self->Animations);
        if (self->SecondAnimations.HasAny()) request->SecondPlayback = self->Animation->Play(self->SecondAnimations);
        if (request->Playback) run.remainingAnimation = self->Animation->GetRemainingTime(request->Playback, false);
    }
    if (self->Sounds) self->Sounds->PlayDescriptorSimple(*self, {CommandWords::FallbackSound});

    if (self->WindUp > 0.0f) {
        const float start = engine::Time::time();
        // Checks every frame instead of waiting for the whole time at once, so that losing the
        // request or the required ground ends the wind-up early.
        while (request->IsRunning() && self->GroundMatches() && engine::Time::time() - start < self->WindUp)
            co_yield nullptr;
    }
    // A request that has already ended needs no further ending; one that is still running without
    // the right ground is cancelled.
    if (!request->IsRunning()) co_return;
    if (!self->GroundMatches()) {
        self->Cancel(request);
        co_return;
    }

    if (self->SpawnHitEffects) run.effectPoint = ImpulseModule::GetLowestPoint(self->HitSpheres);
    const float strikeStart = engine::Time::time();
    // The strike comes before the tests, so there is always at least one. With a StrikeDuration of
    // 0 the yield is skipped, 0 >= 0 holds and the loop ends. Otherwise the wait comes before the
    // time check, so a further strike happens only while time is left.
    for (;;) {
        self->Strike(run);
        if (self->StrikeDuration > 0.0f) co_yield Box(CoroutineUtil::FixedUpdateWait());
        if (engine::Time::time() - strikeStart >= self->StrikeDuration) break;
        // With repeated hits there is no hit set: any solid hit so far stops the strikes.
        const bool hitSomething = self->RepeatHits ? IsSolidHit(run.allFlags) : !run.hitSet.empty();
        if (self->StopOnFirstHit && hitSomething) break;
        if (!self->GroundMatches() || !request->IsRunning()) break;
    }

    if (!request->IsRunning() || !self->GroundMatches()) {
        self->Cancel(request);
        co_return;
    }
    // Judged over all strikes of the run. Touching only triggers, or getting only responses, still
    // sounds like a miss.
    if (!IsSolidHit(run.allFlags) && self->Sounds)
        self->Sounds->PlayDescriptorPrefixed(CommandWords::MissSuffix, *self, {CommandWords::FallbackSound});
    if (self->SyncWithAnimation) {
        // The time was read before the wind-up, so what has passed since is taken off: 1.0 s of
        // animation with a wind-up of 0.5 and strikes for 0.2 leaves 0.3 s to wait.
        const float rest = run.remainingAnimation - self->WindUp - self->StrikeDuration;
        co_yield Box(CoroutineUtil::WaitForSeconds(rest));
        if (!request->IsRunning()) co_return;
    }
    // Completed before the end commands are issued, the same order that RunFollowUps keeps.
    self->Complete(request);
    if (self->EndTag.empty() || self->EndTagCommand.empty()) co_return;
    for (const auto& object : run.hitList)
        if (object && ObjectTags::HasTag(object, self->EndTag))
            self->Actor()->RunSubCommand(self->EndTagCommand, request, std::vector<Box>{Box(object)});
}

// Mirrors x by the facing and, if asked, turns y over in the air. Where the facing's x is -1, the
// default (1, 0.3, 0) becomes (-1, 0.3, 0), and (-1, -0.3, 0) when flipped.
void AttackAction::Strike(Run& run) {
    Vector3 direction = ImpulseDirection;
    direction.x *= ActorOrientation::Directions()[Orientation->Facing()].x;
    if (FlipWhenAirborne && Ground && !Ground->IsGrounded()) direction.y = -direction.y;
    // The module appends to this list, so objects of the previous strike would otherwise get
    // follow-ups again.
    run.hitList.clear();
    // Passing the set keeps an object from being hit twice in a run. Passing null makes the module
    // start a fresh set, so an object is hit once per strike but again by the next.
    const AreaHitFlags flags = Impulse->ApplyAreaImpulse(HitCode, HitSpheres, RepeatHits ? nullptr : &run.hitSet,
                                                         SkipGroundObject, &run.hitList, false, Force, direction);
    RunFollowUps(run, flags);
    PlayFirstHitSound(run, flags);
    if (SpawnHitEffects && IsSolidHit(flags)) SpawnEffects(run);
    // Must stay last: PlayFirstHitSound compares the flags of this strike with those of the
    // earlier ones.
    run.allFlags |= flags;
}

// Turns the flags into commands. The first command that is not empty completes the request before
// it runs; later ones find it ended and just run. If all commands are empty the request goes on.
void AttackAction::RunFollowUps(Run& run, AreaHitFlags flags) {
    const auto issue = [&](const std::string& command, CommandArguments args) {
        if (command.empty()) return;
        if (run.request->IsRunning()) Complete(run.request);
        Actor()->RunSubCommand(command, run.request, std::move(args));
    };
    // Issues one command per object with a rigidbody: two bodies and a wall give two commands. If
    // no listed object has one, a single command without an argument is issued instead.
    if ((HasFlag(flags, AreaHitFlags::PushedBody) || HasFlag(flags, AreaHitFlags::Damaged)) && !HitCommand.empty()) {
        bool any = false;
        for (const auto& object : run.hitList) {
            if (!object || !object->GetComponent<engine::Rigidbody>()) continue;
            any = true;
            issue(HitCommand, std::vector<Box>{Box(object)});
        }
        if (!any) issue(HitCommand, std::vector<Box>{});
    }
    if (HasFlag(flags, AreaHitFlags::Defeated)) issue(DefeatCommand, std::vector<Box>{Box(RequiredSlot)});
    // The second response wins when both flags are set, but only if it has a command; with
    // ResponseCommandB empty the first one gets its turn.
    if (HasFlag(flags, AreaHitFlags::ResponseB) && !ResponseCommandB.empty())
        issue(ResponseCommandB, std::vector<Box>{Box(RequiredSlot)});
    else if (HasFlag(flags, AreaHitFlags::ResponseA))
        issue(ResponseCommandA, std::vector<Box>{Box(RequiredSlot)});
}

// Plays at most one sound per run, for the first strike with a solid hit.
void AttackAction::PlayFirstHitSound(const Run& run, AreaHitFlags flags) {
    if (!Sounds || IsSolidHit(run.allFlags) || !IsSolidHit(flags)) return;
    Ref<engine::GameObject> loudest;
    float best = 0.0f;
    for (const auto& object : run.hitList) {
        if (!object || IsTriggerObject(object)) continue;
        // The 1000 puts objects with a rigidbody ahead of those without, and height decides within
        // each group. A body at height 2 scores 1002 and beats a wall at height 5.
        const float key = object->transform()->position().y + (object->GetComponent<engine::Rigidbody>() ? 1000.0f : 0.0f);
        // The first candidate is taken whatever its key, so objects at negative heights can be
        // chosen too.
        if (!loudest || key > best) loudest = object, best = key;
    }
    if (!loudest) return;
    const int32_t id = SurfaceTypes::GetSurfaceId(loudest);
    const std::string byId = std::string(CommandWords::HitSuffix) + std::to_string(id);
    const std::string byIndex = std::string(CommandWords::HitSuffix) + std::to_string(SurfaceTypes::GetIndexById(id));
    const bool struck = HasFlag(flags, AreaHitFlags::PushedBody) || HasFlag(flags, AreaHitFlags::Damaged);
    // Goes from the most specific name to the most general and stops at the first that plays. For
    // id 12 with index 3 that is the suffix with 12, the suffix with 3, then a plain suffix that
    // depends on whether something was pushed or damaged.
    for (const std::string& name : {byId, byIndex, std::string(struck ? CommandWords::HitSuffix : CommandWords::SecondHitSuffix)})
        if (Sounds->PlayDescriptorPrefixed(name, *this, {CommandWords::FallbackSound})) return;
}

void AttackAction::SpawnEffects(Run& run) {
    const auto scene = SceneSingleton::Instance();
    if (!scene || scene->HitEntries.empty()) return;
    const float facingX = ActorOrientation::Directions()[Orientation->Facing()].x;
    // All effects of a strike appear at this one point, not at the objects that were hit.
    const Vector3 position = Actor()->transform()->position() + Orientation->MirrorAndScale(run.effectPoint, facingX);
    // Gathered once for all entries. The pointers are used only within this call.
    std::vector<const TagSet*> tagSets;
    for (const auto& object : run.hitList)
        if (object && !IsTriggerObject(object)) tagSets.push_back(&ObjectTags::GetTagSet(object));
    const auto rotation = Orientation->Facing() == FacingDirection::Left ? engine::Quaternion::Euler(0.0f, 180.0f, 0.0f)
                                                                          : engine::Quaternion::identity();
    for (const HitEffectEntry& entry : scene->HitEntries) {
        // Skips a prefab that this run has already spawned, even when another entry or a later
        // strike asks for it.
        if (!entry.Prefab || std::find(run.spawned.begin(), run.spawned.end(), entry.Prefab) != run.spawned.end()) continue;
        const bool tagged =
            std::any_of(tagSets.begin(), tagSets.end(), [&](const TagSet* set) { return set->Contains(entry.Tag); });
        if (!tagged) continue;
        run.spawned.push_back(entry.Prefab);
        engine::Object::Instantiate(entry.Prefab, position, rotation);
    }
}

} // namespace skarvel

// The names are plain strings, so renaming a member does not change the name it is registered
// under.
ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<AttackAction>("skarvel.AttackAction")
        .Base<ActorAction>()
        .Field("Force", &AttackAction::Force)
        .Field("ImpulseDirection", &AttackAction::ImpulseDirection)
        .Field("HitCode", &AttackAction::HitCode)
        .Field("FlipWhenAirborne", &AttackAction::FlipWhenAirborne)
        .Field("TurnFirst", &AttackAction::TurnFirst)
        .Field("SkipGroundObject", &AttackAction::SkipGroundObject)
        .Field("HitSpheres", &AttackAction::HitSpheres)
        .Field("LungeDirection", &AttackAction::LungeDirection)
        .Field("LungeSpeed", &AttackAction::LungeSpeed)
        .Field("RequiredSlot", &AttackAction::RequiredSlot)
        .Field("GroundMode", &AttackAction::GroundMode)
        .Field("TurnWait", &AttackAction::TurnWait)
        .Field("TurnSpeed", &AttackAction::TurnSpeed)
        .Field("WindUp", &AttackAction::WindUp)
        .Field("StrikeDuration", &AttackAction::StrikeDuration)
        .Field("RepeatHits", &AttackAction::RepeatHits)
        .Field("StopOnFirstHit", &AttackAction::StopOnFirstHit)
        .Field("SyncWithAnimation", &AttackAction::SyncWithAnimation)
        .Field("HitCommand", &AttackAction::HitCommand)
        .Field("DefeatCommand", &AttackAction::DefeatCommand)
        .Field("ResponseCommandA", &AttackAction::ResponseCommandA)
        .Field("ResponseCommandB", &AttackAction::ResponseCommandB)
        .Field("EndTag", &AttackAction::EndTag)
        .Field("EndTagCommand", &AttackAction::EndTagCommand)
        .Field("Animations", &AttackAction::Animations)
        .Field("SecondAnimations", &AttackAction::SecondAnimations)
        .Field("SpawnHitEffects", &AttackAction::SpawnHitEffects)
        .Field("Orientation", &AttackAction::Orientation, inject)
        .Field("Animation", &AttackAction::Animation, inject)
        .Field("Impulse", &AttackAction::Impulse, inject)
        .Field("Attachments", &AttackAction::Attachments, inject)
        .Field("Ground", &AttackAction::Ground, inject)
        .Field("Sounds", &AttackAction::Sounds, inject);
}
