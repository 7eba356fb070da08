#pragma once
// A follow-up move: armed by its arm word, a plain command within the window runs
// the second command, otherwise the first.

#include <limits>
#include <memory>
#include <string>

#include "actions/base/ActorAction.h"

namespace skarvel {

class ComboWindowAction : public ActorAction {
public:
    std::string FirstCommand;
    std::string SecondCommand;
    /// The second command disarms the action.
    bool Once = false;
    float Window = std::numeric_limits<float>::infinity();
    bool Armed = false;
    float ArmedTime = 0.0f;

    /// A command with an argument is handled at once instead of waiting on the channels.
    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
