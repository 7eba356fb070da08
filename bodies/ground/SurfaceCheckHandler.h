#pragma once

#include <memory>
#include <optional>
#include <string>

#include "actions/gates/GateHandler.h"

namespace skarvel {

/// A gate on the surface of the object a command carries: "<word>:<surface>[mark]" passes only
/// when the object's surface id equals the surface's, or with a mark is at least or at most it.
class SurfaceCheckHandler : public GateHandler {
public:
    SurfaceCheckHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;

    /// The id of a surface name, letter case ignored; none for an unknown name.
    static std::optional<int32_t> ParseSurface(const std::string& name);
};

} // namespace skarvel
