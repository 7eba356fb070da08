#pragma once

#include <memory>
#include <optional>
#include <string>

#include "actions/gates/TargetDirection.h"
#include "actors/commands/CommandHandler.h"
#include "actors/orientation/ActorOrientation.h"

namespace skarvel {

/// "<word>:<direction>" with a target object or vector passes when the target lies in that
/// direction from the actor. It tests when the runner asks whether the request may start.
class TargetDirectionCheckHandler : public CommandHandler {
public:
    /// The height above which a target counts as above, for creatures.
    static constexpr float HeightLimit = -1.3f;

    TargetDirectionCheckHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    /// Injected.
    std::shared_ptr<ActorOrientation> Orientation;

    /// The direction a command names, letter case ignored.
    static std::optional<TargetDirection> ParseDirection(const std::string& name);

    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
