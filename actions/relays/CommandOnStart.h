#pragma once
// Run a command whenever the actor starts (or stops) the component.

#include <string>

#include "actors/components/ActorComponent.h"

namespace skarvel {

class CommandOnStart : public ActorBehaviour {
public:
    std::string Command;
    void Start() override;
};

class CommandOnStop : public ActorBehaviour {
public:
    std::string Command;
    void Stop() override;
};

} // namespace skarvel
