#pragma once

#include <memory>
#include <string>

#include "actors/commands/CommandHandler.h"
#include "engine/routine/Routine.h"

namespace skarvel {

class WaitRequest;

/// "<word>:t" or "<word>:a-b" (a duration drawn per command) holds a sequence for t seconds of
/// fixed-step time. The stall word also takes its source action's channels and priority.
class WaitHandler : public CommandHandler {
public:
    WaitHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;

private:
    static engine::Routine Waiting(std::shared_ptr<WaitHandler> self, std::shared_ptr<WaitRequest> request);
};

} // namespace skarvel
