#pragma once
// Picks the nearest object carrying one of the tags around the actor and hands it to
// the end command.

#include <memory>
#include <string>
#include <vector>

#include "actions/base/ActorAction.h"

namespace skarvel {

class ProximitySensor;

class FindTargetAction : public ActorAction {
public:
    FindTargetAction();

    float Radius = 5.0f;
    std::vector<std::string> Tags;
    std::shared_ptr<ProximitySensor> Sensor;

    /// Sets the request's explicit target to the nearest tagged object, none included; true when one was found.
    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
