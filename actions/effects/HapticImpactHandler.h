#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "actors/commands/CommandHandler.h"
#include "actors/requests/Request.h"

namespace skarvel {

class HapticImpactRequest : public Request {
public:
    explicit HapticImpactRequest(int32_t strength) : Strength(strength) {}

    /// 1 light, 2 medium, 3 heavy.
    int32_t Strength;
};

/// "<word>" or "<word>:N" plays one haptic impact of strength N (1 when left out); a strength
/// outside 1 to 3 is moved to the nearest one, with a warning.
class HapticImpactHandler : public CommandHandler {
public:
    static constexpr int32_t kLightest = 1;
    static constexpr int32_t kHeaviest = 3;

    HapticImpactHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
