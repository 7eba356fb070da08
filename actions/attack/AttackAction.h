#pragma once
// Hits and swipes: turns towards the target, lunges, plays the attack animation,
// waits out the wind-up and strikes once or on every physics step for a while; the
// strikes' outcome picks the follow-up commands, the hit sound and hit effects.

#include <cstdint>
#include <memory>
#include <string>

#include "actions/attack/ImpulseModule.h"
#include "actions/base/ActorAction.h"
#include "actors/orientation/ActorOrientation.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/animation/AnimationController.h"
#include "bodies/ground/GroundContactModule.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace skarvel {

class TargetRequest;

class AttackAction : public ActorAction {
public:
    AttackAction();

    float Force = 100.0f;
    engine::Vector3 ImpulseDirection{1.0f, 0.3f, 0.0f};
    int32_t HitCode = 0x4008FC;
    bool FlipWhenAirborne = false;
    bool TurnFirst = true;
    bool SkipGroundObject = true;
    ImpulseModule::Spheres HitSpheres;
    engine::Vector3 LungeDirection;
    float LungeSpeed = 0.0f;
    /// When not 0 the slot that must hold an object; also the response commands' argument.
    int32_t RequiredSlot = 0;
    int32_t GroundMode = 0;
    float TurnWait = 0.0f;
    float TurnSpeed = 0.0f;
    float WindUp = 0.5f;
    /// Strikes repeat on every physics step this long; 0 strikes once.
    float StrikeDuration = 0.0f;
    bool RepeatHits = false;
    bool StopOnFirstHit = false;
    bool SyncWithAnimation = true;
    std::string HitCommand;
    std::string DefeatCommand;
    std::string ResponseCommandA;
    std::string ResponseCommandB;
    std::string EndTag;
    std::string EndTagCommand;
    AnimationChoiceList Animations;
    AnimationChoiceList SecondAnimations;
    bool SpawnHitEffects = false;

    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<AnimationController> Animation;
    std::shared_ptr<ImpulseModule> Impulse;
    std::shared_ptr<GroundContactModule> Ground;
    std::shared_ptr<ActorSoundPlayer> Sounds;

    float get_WindUp() const { return WindUp; }
    const ImpulseModule::Spheres& get_HitSpheres() const { return HitSpheres; }

    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
    void End(const std::shared_ptr<Request>& request, bool succeeded) override;

private:
    struct Run;
    static engine::Routine HitRoutine(engine::Ref<AttackAction> self, std::shared_ptr<TargetRequest> request);
    bool GroundMatches() const { return !Ground || Ground->MatchesGroundMode(GroundMode); }
    /// One strike with its follow-ups, sound and effects.
    void Strike(Run& run);
    void RunFollowUps(Run& run, AreaHitFlags flags);
    void PlayFirstHitSound(const Run& run, AreaHitFlags flags);
    void SpawnEffects(Run& run);
};

} // namespace skarvel
