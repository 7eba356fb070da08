#pragma once
// Runs one command drawn at random: weighted entries first, then plain commands of
// weight 1.

#include <memory>
#include <string>
#include <vector>

#include "actions/base/ActorActionGroup.h"

namespace skarvel {

struct WeightedCommand {
    float Weight = 1.0f;
    std::string Command;
};

class RandomCommandAction : public ActorActionGroup {
public:
    std::vector<WeightedCommand> WeightedCommands;
    std::vector<std::string> Commands;

    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
    void Execute(const std::shared_ptr<Request>& request) override;
    /// The command whose interval holds r in [0, total]; null when there is none.
    const std::string* Pick(float r) const;
};

} // namespace skarvel
