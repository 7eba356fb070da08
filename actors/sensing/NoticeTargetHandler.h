#pragma once

#include <memory>
#include <string>

#include "actors/commands/CommandHandler.h"

namespace skarvel {

class TargetAwareness;

/// "<notice word>:<kind word>" makes the actor notice the object given with the command, as a
/// candidate for the slots the kind names; the other word forgets it outright.
class NoticeTargetHandler : public CommandHandler {
public:
    NoticeTargetHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    /// Injected.
    std::shared_ptr<TargetAwareness> Awareness;

    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
