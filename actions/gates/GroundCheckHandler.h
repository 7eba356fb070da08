#pragma once

#include <memory>
#include <string>

#include "bodies/ground/GroundContactModule.h"
#include "actions/gates/GateHandler.h"

namespace skarvel {

/// The grounded word passes on the ground, the airborne word off it; "<word>:tags" also wants the
/// ground object to carry one of the tags.
class GroundCheckHandler : public GateHandler {
public:
    GroundCheckHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);
    /// Injected.
    std::shared_ptr<GroundContactModule> Ground;

    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
};

} // namespace skarvel
