#pragma once

#include <memory>
#include <string>

#include "actions/gates/GateHandler.h"

namespace skarvel {

/// "<word>:v" or "<word>:<at-most mark>v" passes while the actor body's speed is at most v,
/// "<word>:<at-least mark>v" while it is at least v.
class SpeedCheckHandler : public GateHandler {
public:
    SpeedCheckHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
};

} // namespace skarvel
