#pragma once

#include <memory>
#include <string>

#include "actions/gates/GateHandler.h"

namespace skarvel {

/// "<word>:tags" passes when the game object the command carries first has one of the tags.
class TagCheckHandler : public GateHandler {
public:
    TagCheckHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
};

} // namespace skarvel
