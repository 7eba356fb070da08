#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "actors/commands/CommandHandler.h"
#include "actors/requests/Request.h"

namespace skarvel {

class HealthLevel;

class HealthFlagsRequest : public Request {
public:
    explicit HealthFlagsRequest(int32_t flags) : Flags(flags) {}

    /// Bits of MessageResultFlags.
    int32_t Flags;
};

/// "<word>:<flags>" (result-flag names, letter case counting, joined by commas) adds the
/// flags to the answer of the message the actor is handling; the two shortcut texts, in any
/// letter case, add the two response bits.
class HealthFlagsHandler : public CommandHandler {
public:
    HealthFlagsHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    /// Injected.
    std::shared_ptr<HealthLevel> Health;

    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
