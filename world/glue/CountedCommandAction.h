#pragma once
// Runs one command for its first uses and another for every later use; the count
// starts again when the component is enabled again, unless told otherwise.

#include <cstdint>
#include <memory>
#include <string>

#include "actions/base/ActorActionGroup.h"

namespace skarvel {

class CountedCommandAction : public ActorActionGroup {
public:
    int32_t Count = 0;
    /// CommandA runs while the count after this use stays below the limit.
    int32_t Limit = 0;
    std::string CommandA;
    std::string CommandB;
    bool ResetOnEnable = true;

    void Execute(const std::shared_ptr<Request>& request) override;
    void OnActivate() override;
};

} // namespace skarvel
