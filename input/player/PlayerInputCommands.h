#pragma once
// Turns the player's controls into commands on the player's actor: the move axis,
// shaped, becomes a move command (or, at the very start of a movement away from the
// facing while the body is nearly still, a turn command), and configured buttons and
// keys fire commands of their own once per press or while held. It never moves the
// body itself; the commands go through the actor's runner like any other.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "actions/CommandWords.h"
#include "actors/components/ActorComponent.h"
#include "engine/math/Vector3.h"

namespace skarvel {

class ActorOrientation;
class GroundContactModule;
class InputLibrary;
class InputSwitchModule;

class PlayerInputCommands : public ActorBehaviour {
public:
    /// What one button or key entry runs and for how long.
    struct ButtonEntry {
        /// Command text run on the actor.
        std::string Command;
        /// 0 or less: once per press; positive: every fixed step while held, at most this long
        /// after the press; +infinity: every fixed step while held.
        float Duration = 0.0f;
        /// With a finite positive Duration: keep firing after release until Duration has passed.
        bool RunAfterRelease = false;
        /// Game time at which the current press period ends; 0 for none.
        float endTime = 0.0f;
        /// The button as last read.
        bool held = false;
    };
    struct ControlCommand : ButtonEntry {
        /// An id of the device layer's control-name table.
        int32_t ControlId = 0;
        /// The id is not in the table and the entry was reported once.
        bool reported = false;
    };
    struct KeyCommand : ButtonEntry {
        /// An engine key name.
        std::string KeyName;
    };

    /// Run with the move vector; empty skips the axis altogether.
    std::string MoveCommand;
    /// Run instead of MoveCommand while a turn on the spot is chosen.
    std::string TurnCommand = CommandWords::Turn;
    /// How long after a movement starts a turn may still be chosen.
    float TurnWindow = 0.1f;
    /// After a release the last direction stays in use until this long after the movement started.
    float MinMoveTime = 0.1f;
    /// Exponent of the response curve; about 1 leaves the axis as it is.
    float CurvePower = 1.0f;
    /// Axis magnitude at and above which the output is full.
    float FullDeflection = 1.0f;
    std::vector<ControlCommand> ControlCommands;
    std::vector<KeyCommand> KeyCommands;

    /// Injected by the actor.
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<InputSwitchModule> Switch;
    std::shared_ptr<GroundContactModule> Ground;

    /// The axis value after the response curve.
    float Shape(float axis) const;

    void Update() override;
    void FixedUpdate() override;

private:
    bool CanRun() const;
    void Run(const std::string& text, std::vector<engine::Box> arguments);
    void Move(InputLibrary& library);
    // The control name of an entry's id; none (reported once) for an id outside the table.
    const std::string* ControlName(ControlCommand& entry);
    // Whether a held entry fires in this fixed step.
    static bool Fires(const ButtonEntry& entry, float now);

    engine::Vector3 lastMove_;
    engine::Vector3 lastDirection_;
    float moveStartTime_ = 0.0f;
    bool turning_ = false;
};

} // namespace skarvel
