#pragma once
// Runs every one of its commands, in order, before it completes.

#include <string>
#include <vector>

#include "actions/base/ActorActionGroup.h"

namespace skarvel {

class RelayCommandAction : public ActorActionGroup {
public:
    std::vector<std::string> Commands;

    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
