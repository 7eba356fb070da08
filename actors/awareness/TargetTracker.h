#pragma once
// Keeps the player noticed by the actor's awareness while it is within range, running
// one command on entering the range and another on leaving it.

#include <memory>
#include <string>

#include "actors/components/ActorComponent.h"
#include "actors/orientation/RangeShape.h"
#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"
#include "framework/camera/SensorSettings.h"

namespace skarvel {

class ActorOrientation;
class ChangeEventArgs;
class TargetAwareness;

class TargetTracker : public ActorBehaviour {
public:
    float Range = 0.0f;
    /// Run on the actor when the player comes into range; nothing when empty.
    std::string NoticeCommand;
    /// Run on the actor when the player leaves the range; nothing when empty.
    std::string ForgetCommand;
    /// Per-direction factors of the range.
    std::shared_ptr<skarvel::RangeShape> RangeShape = std::make_shared<skarvel::RangeShape>();
    /// The settings the player is reported under.
    std::shared_ptr<SensorSettings> Sensor = std::make_shared<SensorSettings>();
    /// When the player's health is depleted, its reports stop making it a target or secondary.
    bool DropTargetOnDepleted = false;
    bool DropSecondaryOnDepleted = false;
    /// The player object last taken.
    engine::Ref<engine::GameObject> TrackedObject;
    bool IsNoticed = false;
    bool PlayerDepleted = false;
    /// Injected.
    std::shared_ptr<TargetAwareness> Awareness;
    std::shared_ptr<ActorOrientation> Orientation;

    void Initialize() override;
    /// Forgets the tracked object and takes the current player.
    void OnActivate() override;
    void SetListening(bool on) override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    void OnPrimaryChanged();
    /// Game event 0: a health level was depleted.
    void OnDepleted(const engine::Box& sender, const std::shared_ptr<ChangeEventArgs>& args);

private:
    /// Forgets the tracked object without running a command.
    void Release();
    void RunCommand(const std::string& command);
};

} // namespace skarvel
