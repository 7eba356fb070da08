#pragma once
// The input devices demo: an action that says each command the player's input sends it,
// with its direction, and (when it turns) faces the actor that way; and a script that
// says whenever the device in use or the controller profile changes.

#include <memory>
#include <string>

#include "actions/base/ActorAction.h"
#include "engine/scene/MonoBehaviour.h"
#include "input/profiles/InputProfile.h"

namespace skarvel {

class CommandEcho : public ActorAction {
public:
    /// Faces the actor towards the command's direction.
    bool turns = false;

    void Execute(const std::shared_ptr<Request>& request) override;
};

class DeviceEcho : public engine::MonoBehaviour {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnDeviceChanged(const std::string& device);

private:
    engine::Ref<InputProfile> profile_;
    bool reported_ = false;
};

} // namespace skarvel
