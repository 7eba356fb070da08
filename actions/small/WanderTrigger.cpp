/*
 * Each fixed step advances two sine waves that form the offset, then works out a goal relative to
 * the actor and sends it as the argument of Command. The tag filter, Interval and MinDistance can
 * each hold the command back. A change of target restarts the height smoothing and, when no new
 * target follows, runs LostCommand.
 */
#include "actions/small/WanderTrigger.h"

#include <cmath>

#include "actions/CommandWords.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/requests/Request.h"
#include "actors/root/ActorRoot.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Ref;
using engine::Vector3;

namespace {
constexpr float kTwoPi = 6.28318530718f;
} // namespace

WanderTrigger::WanderTrigger() : Command(CommandWords::Wander) {}

Ref<engine::GameObject> WanderTrigger::LiveTarget() const {
    return Awareness ? Awareness->Target() : Ref<engine::GameObject>();
}

void WanderTrigger::Initialize() {
    ActorBehaviour::Initialize();
    // Random start phases keep several actors from swaying in step. Offset is filled here because
    // FixedUpdate leaves an axis alone when its speed or amplitude is not positive.
    PhaseX = kTwoPi * engine::Random::value();
    PhaseY = kTwoPi * engine::Random::value();
    Offset = Vector3(CenterX + AmplitudeX * std::sin(PhaseX), CenterY + AmplitudeY * std::sin(PhaseY), 0.0f);
}

void WanderTrigger::OnActivate() {
    ActorBehaviour::OnActivate();
    ResetReference();
}

// Snaps the smoothed height to the target, so that smoothing does not glide over from the height
// of an earlier one. Without a target the old values stay.
void WanderTrigger::ResetReference() {
    if (const auto target = LiveTarget()) {
        SmoothedHeight = target->transform()->position().y;
        HeightVelocity = 0.0f;
    }
}

void WanderTrigger::SetListening(bool on) {
    ActorBehaviour::SetListening(on);
    Events->Listen<TargetChangedArgs>(
        ActorEvents::Name(ActorEvents::kTargetChanged),
        engine::EventHandler<TargetChangedArgs>::Bind<&WanderTrigger::OnTargetChanged>(Ref<WanderTrigger>(this)), on);
}

void WanderTrigger::OnTargetChanged(const engine::Box&, const std::shared_ptr<TargetChangedArgs>& args) {
    if (!isActiveAndEnabled() || !args || args->Kind() != 1) return;
    ResetReference();
    if (args->Previous() && !args->Current() && !LostCommand.empty())
        Actor()->RunCommandFrom(LostCommand, SharedHandle(Ref<WanderTrigger>(this)), std::vector<engine::Box>{});
}

void WanderTrigger::FixedUpdate() {
    if (!IsStarted()) return;
    const float dt = engine::Time::deltaTime();
    if (SpeedX > 0.0f && AmplitudeX > 0.0f) {
        // One full cycle covers a path of four amplitudes, so SpeedX is the mean speed along it.
        // With AmplitudeX 2 and SpeedX 4 a cycle takes 4 * 2 / 4 = 2 seconds.
        PhaseX += kTwoPi * SpeedX / (4.0f * AmplitudeX) * dt;
        Offset.x = CenterX + AmplitudeX * std::sin(PhaseX);
    }
    if (SpeedY > 0.0f && AmplitudeY > 0.0f) {
        PhaseY += kTwoPi * SpeedY / (4.0f * AmplitudeY) * dt;
        Offset.y = CenterY + AmplitudeY * std::sin(PhaseY);
    }
    const auto target = LiveTarget();
    if (!Tag.empty() && target && ((TagMode == 1 && !ObjectTags::HasTag(target, Tag)) ||
                                   (TagMode == 2 && ObjectTags::HasTag(target, Tag))))
        return;
    // LastRunTime starts at minus infinity, so the first command need not wait for Interval.
    if (!target || Command.empty() || engine::Time::time() < LastRunTime + Interval) return;

    const Vector3 t = target->transform()->position();
    const Vector3 position = Actor()->transform()->position();
    const Vector3 rel = t - position;
    float height = t.y;
    if (SmoothTime > 0.0f) {
        SmoothedHeight = engine::Mathf::SmoothDamp(SmoothedHeight, t.y, HeightVelocity, SmoothTime,
                                                   std::numeric_limits<float>::infinity(), dt);
        height = SmoothedHeight;
    }
    float x = t.x;
    if (SideOffset != 0.0f) {
        // For a positive SideOffset this picks the side of the target nearer the actor. With the
        // actor at x 0, the target at 10 and SideOffset 3, Side is -1 and the goal lies at 7.
        if (!KeepSide || Side == 0.0f) Side = -engine::Mathf::Sign(rel.x);
        x += SideOffset * Side;
    }
    const Vector3 goal = Vector3(x, height, t.z) + Offset - position;
    // The actor has passed the goal, so the next run chooses a side afresh. In the example above,
    // an actor at x 12 has goal.x = 7 - 12 = -5, which no longer fits Side -1, and the next choice
    // is +1.
    if (KeepSide && Side != 0.0f && Side != -engine::Mathf::Sign(goal.x)) Side = 0.0f;
    // Returns without touching LastRunTime, so a goal that is too near is checked again in the
    // next step instead of after another Interval.
    if (goal.magnitude() <= MinDistance) return;
    Actor()->RunCommandFrom(Command, SharedHandle(Ref<WanderTrigger>(this)), std::vector<engine::Box>{engine::Box(goal)});
    LastRunTime = engine::Time::time();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<WanderTrigger>("skarvel.WanderTrigger")
        .Base<ActorBehaviour>()
        .Field("Command", &WanderTrigger::Command)
        .Field("LostCommand", &WanderTrigger::LostCommand)
        .Field("Interval", &WanderTrigger::Interval)
        .Field("MinDistance", &WanderTrigger::MinDistance)
        .Field("CenterX", &WanderTrigger::CenterX)
        .Field("SideOffset", &WanderTrigger::SideOffset)
        .Field("AmplitudeX", &WanderTrigger::AmplitudeX)
        .Field("SpeedX", &WanderTrigger::SpeedX)
        .Field("KeepSide", &WanderTrigger::KeepSide)
        .Field("CenterY", &WanderTrigger::CenterY)
        .Field("AmplitudeY", &WanderTrigger::AmplitudeY)
        .Field("SpeedY", &WanderTrigger::SpeedY)
        .Field("SmoothTime", &WanderTrigger::SmoothTime)
        .Field("Tag", &WanderTrigger::Tag)
        .Field("TagMode", &WanderTrigger::TagMode)
        .Field("Awareness", &WanderTrigger::Awareness, {.attributes = InjectAttribute::Mark()});
}
