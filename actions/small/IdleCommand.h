#pragma once
// Runs a command whenever all of its runner channels are free.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/components/ActorComponent.h"
#include "actors/runner/CommandRunner.h"

namespace skarvel {

class IdleCommand : public ActorBehaviour {
public:
    std::string Command;
    std::vector<int32_t> Channels;
    std::shared_ptr<CommandRunner> Runner;

    void Update() override;
};

} // namespace skarvel
