#pragma once
// "nocollide" or "nocollide:<seconds>" with the target object as the command's first
// argument: the actor's and the target's colliders ignore each other, for good or
// for that many seconds.

#include <limits>
#include <memory>
#include <string>

#include "actions/targets/TargetRequest.h"
#include "actors/commands/CommandHandler.h"

namespace skarvel {

class IgnoreCollisionRequest : public TargetRequest {
public:
    IgnoreCollisionRequest() = default;
    explicit IgnoreCollisionRequest(const engine::Ref<engine::GameObject>& target) : TargetRequest(target) {}
    IgnoreCollisionRequest(const engine::Ref<engine::GameObject>& target, float duration)
        : TargetRequest(target), Duration(duration) {}

    /// Seconds; infinite for good.
    float Duration = std::numeric_limits<float>::infinity();
};

class IgnoreCollisionCommand : public CommandHandler {
public:
    IgnoreCollisionCommand(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    /// None without a game object as the first argument, with more than two parts, or a second part that is
    /// no number.
    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
