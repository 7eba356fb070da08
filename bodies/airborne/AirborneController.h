#pragma once
// Turns leaving and regaining the ground into animation, material and command changes:
// airborne (or carrying) animation and the airborne material on take-off; on landing
// the landing animation, the base material back, and a landing sound for the surface.
// A long fall can be announced on the global bus every frame.

#include <limits>
#include <memory>
#include <string>

#include "actors/components/ActorComponent.h"
#include "actors/events/AttachmentEventArgs.h"
#include "actors/events/SurfaceContactArgs.h"
#include "bodies/animation/AnimationChoice.h"
#include "engine/physics/Rigidbody.h"

namespace skarvel {

class ActorSoundPlayer;
class AnimationController;
class AttachmentModule;
class GroundContactModule;
class PhysicMaterialModule;

class AirborneController : public ActorBehaviour {
public:
    /// Seconds off the ground that still count as grounded for the take-off test.
    float GroundGrace = 0.3f;
    std::string TakeOffCommand;
    std::string LandingCommand;
    bool ReportFall = false;
    float FallEventDelay = 0.5f;
    AnimationChoiceList AirborneAnimation;
    AnimationChoiceList CarryingAirborneAnimation;
    AnimationChoiceList LandingAnimation;
    /// A landing counts only this long after the last launch.
    float MinAirTime = 0.3f;
    float LaunchTime = 0.0f;
    /// 0 while not falling.
    float FallStartTime = 0.0f;
    bool Airborne = false;
    float LastLandingAnimationTime = std::numeric_limits<float>::lowest();
    std::shared_ptr<AnimationPlayback> AirborneHandle;
    std::shared_ptr<AnimationPlayback> CarryingHandle;
    std::shared_ptr<AnimationPlayback> LandingHandle;

    std::shared_ptr<GroundContactModule> Ground;
    std::shared_ptr<AnimationController> Animations;
    std::shared_ptr<PhysicMaterialModule> Materials;
    std::shared_ptr<AttachmentModule> Attachments;
    std::shared_ptr<ActorSoundPlayer> Sounds;

    /// The slot whose attachment means carrying.
    static constexpr int32_t kCarrySlot = 2;
    static constexpr int32_t kAirborneMaterialId = 1;

    AirborneController();

    void SetListening(bool on) override;
    void Update() override;

    void TakeOff();
    void Land();
    void CheckLanding();
    void CheckTakeOff();

    void OnGroundEntered(const engine::Box& sender, const std::shared_ptr<SurfaceContactArgs>& args);
    void OnGroundLeft(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
    void OnAttached(const engine::Box& sender, const std::shared_ptr<AttachmentEventArgs>& args);
    void OnReleased(const engine::Box& sender, const std::shared_ptr<AttachmentEventArgs>& args);
    void OnRefresh(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
    void OnLaunched(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);

    /// Something is attached in the carry slot.
    bool Carrying() const;

private:
    bool Configured();
    void StopHandle(std::shared_ptr<AnimationPlayback>& handle);
    void PlayLandingSound();

    engine::Ref<engine::Rigidbody> body_;
    bool configurationChecked_ = false;
    bool configured_ = false;
};

} // namespace skarvel
