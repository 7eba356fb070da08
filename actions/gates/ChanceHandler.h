#pragma once

#include <memory>
#include <string>

#include "actions/gates/GateHandler.h"

namespace skarvel {

/// "<word>:p" passes when a random value in [0, 1] is not above p.
class ChanceHandler : public GateHandler {
public:
    ChanceHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
};

} // namespace skarvel
