#pragma once

#include <memory>
#include <string>

#include "actors/commands/CommandHandler.h"

namespace skarvel {

class ActorSoundPlayer;

/// "<sound word>:<name>" plays the first registered sound of that name on the actor.
class PlaySoundHandler : public CommandHandler {
public:
    PlaySoundHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    /// Injected.
    std::shared_ptr<ActorSoundPlayer> Sounds;

    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
