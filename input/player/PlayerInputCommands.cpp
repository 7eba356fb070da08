/*
 * Turns the player's controls, keys and movement axis into text commands run on the actor. Update
 * samples the buttons once per frame: entries without a duration run their command there, while
 * the others only record their press and the end of its period. FixedUpdate reads that record and
 * repeats the command on each fixed step while the period lasts, after handling movement. Both
 * stop at the same gate, so a paused game or a switched-off player leaves the recorded state as it
 * was.
 */
#include "input/player/PlayerInputCommands.h"

#include <cmath>

#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/requests/Request.h"
#include "actors/root/ActorRoot.h"
#include "bodies/ground/GroundContactModule.h"
#include "core/log/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "input/InputTexts.h"
#include "input/devices/InputDevices.h"
#include "input/library/InputLibrary.h"
#include "input/player/InputSwitchModule.h"

namespace skarvel {

namespace {

using engine::Vector3;

// One frame of an entry: a held entry keeps its press period, a one-shot entry answers
// whether it fires now. A new press never restarts a period that still runs.
template <class Held, class Down>
bool PollEntry(PlayerInputCommands::ButtonEntry& entry, float now, Held&& readHeld, Down&& readDown) {
    if (entry.Duration <= 0.0f) return readDown();
    entry.held = readHeld();
    if (entry.held) {
        // Zero in endTime means no period is running. With Duration 0.5, a press at 10.0 ends at
        // 10.5; if RunAfterRelease is set, letting go at 10.2 and pressing again at 10.3 still
        // ends at 10.5.
        if (entry.endTime == 0.0f) entry.endTime = now + entry.Duration;
    } else if (!entry.RunAfterRelease || now >= entry.endTime) {
        // Only a release gets here, so a button held past its end must be let go before it can
        // start another period.
        entry.endTime = 0.0f;
    }
    return false;
}

} // namespace

// Bends the axis so that small deflections already give a strong response when CurvePower is above
// 1. With CurvePower 2 and FullDeflection 0.8, an axis of -0.4 gives -(1 - 0.5 * 0.5) = -0.75. The
// early return at full deflection also keeps the base of the power positive; a power of 1 skips
// FullDeflection altogether.
float PlayerInputCommands::Shape(float axis) const {
    if (engine::Mathf::Approximately(CurvePower, 1.0f)) return axis;
    const float sign = engine::Mathf::Sign(axis);
    const float magnitude = std::abs(axis);
    if (magnitude >= FullDeflection) return sign;
    return sign * (1.0f - std::pow(1.0f - magnitude / FullDeflection, CurvePower));
}

// A missing Switch counts as off.
bool PlayerInputCommands::CanRun() const {
    return IsInitialized() && engine::Time::timeScale() != 0.0f && Switch && Switch->Enabled;
}

void PlayerInputCommands::Run(const std::string& text, std::vector<engine::Box> arguments) {
    if (auto actor = Actor())
        actor->RunCommandFrom(text, SharedHandle(engine::Ref<PlayerInputCommands>(this)), std::move(arguments));
}

const std::string* PlayerInputCommands::ControlName(ControlCommand& entry) {
    const auto& names = InputDevices::ControlNames();
    if (names.ContainsKey(entry.ControlId)) return &names[entry.ControlId];
    // Update asks again every frame, so the flag limits the warning to one per entry.
    if (!entry.reported) {
        entry.reported = true;
        LOG_WARN(engine::Ref<PlayerInputCommands>(this), InputTexts::kUnknownControlId, entry.ControlId, entry.Command);
    }
    return nullptr;
}

void PlayerInputCommands::Update() {
    if (!CanRun()) return;
    const float now = engine::Time::time();
    auto library = InputLibrary::Instance();
    if (library) {
        for (auto& entry : ControlCommands) {
            const std::string* name = ControlName(entry);
            if (!name) continue;
            if (PollEntry(
                    entry, now, [&] { return library->GetButtonHeld(*name); },
                    [&] { return library->GetButtonDown(*name); }))
                Run(entry.Command, {});
        }
        // While blocked the keys keep their last state, as the library's controls do.
        if (library->Blocked) return;
    }
    // Keys are read straight from the engine, so they work without a library too.
    for (auto& entry : KeyCommands)
        if (PollEntry(
                entry, now, [&] { return engine::Input::GetKey(entry.KeyName); },
                [&] { return engine::Input::GetKeyDown(entry.KeyName); }))
            Run(entry.Command, {});
}

bool PlayerInputCommands::Fires(const ButtonEntry& entry, float now) {
    // An infinite period never runs out, so here the release ends it even when RunAfterRelease is
    // set.
    if (std::isinf(entry.Duration)) return entry.held;
    if (entry.held) return now <= entry.endTime;
    return entry.RunAfterRelease && now < entry.endTime;
}

void PlayerInputCommands::FixedUpdate() {
    if (!CanRun()) return;
    auto library = InputLibrary::Instance();
    if (library && !MoveCommand.empty()) Move(*library);
    const float now = engine::Time::time();
    // One-shot entries already ran in Update and are left out here, or they would fire twice.
    if (library)
        for (const auto& entry : ControlCommands)
            if (entry.Duration > 0.0f && Fires(entry, now)) Run(entry.Command, {});
    for (const auto& entry : KeyCommands)
        if (entry.Duration > 0.0f && Fires(entry, now)) Run(entry.Command, {});
}

void PlayerInputCommands::Move(InputLibrary& library) {
    const float now = engine::Time::time();
    Vector3 v(Shape(library.GetAxis(InputDevices::MoveAxisName())), 0.0f, 0.0f);
    if (v.x == 0.0f && now < moveStartTime_ + MinMoveTime)
        v = lastDirection_;  // a short tap still moves for the minimum time
    else if (v.x != 0.0f && lastMove_.x == 0.0f)
        moveStartTime_ = now;

    if (v.sqrMagnitude() > 0.0f) {
        // A turn on the spot only at the start of a movement, nearly at rest on the ground,
        // and only towards the side the actor does not face.
        const bool moving = Ground && Ground->GetRelativeVelocity().sqrMagnitude() >= 1.0f;
        bool turn = false;
        // Once begun, a turn goes on for the rest of the window even if Facing has changed to the
        // new side meanwhile; without turning_ it would break off at that moment.
        if (!moving && now < moveStartTime_ + TurnWindow)
            turn = turning_ || Orientation->Facing() != ActorOrientation::HorizontalSide(v);
        turning_ = turn;
        Run(turn ? TurnCommand : MoveCommand, {engine::Box(v)});
    }
    // Includes a replayed direction, so pressing again during the minimum time continues the same
    // movement and does not reopen the turn window. Switching sides without a zero step between
    // does not reopen it either.
    lastMove_ = v;
    if (v.x == 0.0f) {
        turning_ = false;
    } else {
        lastDirection_ = v;
        // Follows the Facing test above, so that test is not influenced by this step's offset.
        Orientation->set_Offset(v);
    }
}

} // namespace skarvel

namespace {

// The fields both entry kinds share, registered on each.
template <class Entry>
void EntryFields(engine::ClassRegistration<Entry>& registration) {
    using Base = skarvel::PlayerInputCommands::ButtonEntry;
    // A pointer to an inherited member has the base's type; the casts make it a member of Entry,
    // matching the registration.
    registration.Field("Command", static_cast<std::string Entry::*>(&Base::Command))
        .Field("Duration", static_cast<float Entry::*>(&Base::Duration))
        .Field("RunAfterRelease", static_cast<bool Entry::*>(&Base::RunAfterRelease));
}

} // namespace

ENGINE_REGISTRATION {
    using skarvel::PlayerInputCommands;
    using skarvel::InjectAttribute;
    EntryFields(engine::Registration::Struct<PlayerInputCommands::ControlCommand>(
                    "skarvel.PlayerInputCommands+ControlCommand")
                    .Field("ControlId", &PlayerInputCommands::ControlCommand::ControlId));
    EntryFields(
        engine::Registration::Struct<PlayerInputCommands::KeyCommand>("skarvel.PlayerInputCommands+KeyCommand")
            .Field("KeyName", &PlayerInputCommands::KeyCommand::KeyName));
    engine::Registration::Class<PlayerInputCommands>("skarvel.PlayerInputCommands")
        .Base<skarvel::ActorBehaviour>()
        .Field("MoveCommand", &PlayerInputCommands::MoveCommand)
        .Field("TurnCommand", &PlayerInputCommands::TurnCommand)
        .Field("TurnWindow", &PlayerInputCommands::TurnWindow)
        .Field("MinMoveTime", &PlayerInputCommands::MinMoveTime)
        .Field("CurvePower", &PlayerInputCommands::CurvePower)
        .Field("FullDeflection", &PlayerInputCommands::FullDeflection)
        .Field("ControlCommands", &PlayerInputCommands::ControlCommands)
        .Field("KeyCommands", &PlayerInputCommands::KeyCommands)
        .Field("Orientation", &PlayerInputCommands::Orientation, {.attributes = InjectAttribute::Mark()})
        .Field("Switch", &PlayerInputCommands::Switch, {.attributes = InjectAttribute::Mark()})
        .Field("Ground", &PlayerInputCommands::Ground, {.attributes = InjectAttribute::Mark()});
}
