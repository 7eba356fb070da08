#pragma once

#include <memory>
#include <string>

#include "actions/targets/TargetRequest.h"
#include "actors/commands/CommandHandler.h"

namespace skarvel {

/// A target and the command to run toward it reversed; there is none without a target.
class TargetCommandRequest : public TargetRequest {
public:
    explicit TargetCommandRequest(const engine::Vector3& vector) : TargetRequest(vector) {}
    explicit TargetCommandRequest(const engine::Ref<engine::GameObject>& target) : TargetRequest(target) {}
    TargetCommandRequest(const engine::Ref<engine::GameObject>& target, const engine::Vector3& vector)
        : TargetRequest(target, vector) {}

    std::string Command;
};

/// "<word>:<command>" with a target object, vector or both runs the command on the actor with
/// the direction from the target back to the actor (and the target, when it is live).
class TargetCommandHandler : public CommandHandler {
public:
    TargetCommandHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
