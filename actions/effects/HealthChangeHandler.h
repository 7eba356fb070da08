#pragma once

#include <memory>
#include <string>

#include "actors/commands/CommandHandler.h"

namespace skarvel {

class HealthLevel;

/// "<word>:N" sets the actor's health level (at most its maximum); with the add mark or the
/// subtract mark in front of N it raises or lowers the level by N.
class HealthChangeHandler : public CommandHandler {
public:
    HealthChangeHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    /// Injected.
    std::shared_ptr<HealthLevel> Health;

    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
