#include "actions/movement/MovementCommon.h"

#include <string>
#include <vector>

#include "actions/CommandWords.h"
#include "actions/targets/TargetRequest.h"
#include "actors/root/ActorRoot.h"
#include "engine/lang/Exceptions.h"
#include "engine/math/Random.h"

namespace skarvel::Movement {

TargetRequest& AsTargetRequest(const std::shared_ptr<Request>& request, const char* action) {
    auto* target = dynamic_cast<TargetRequest*>(request.get());
    if (!target) throw engine::InvalidCastError(std::string("The ") + action + " takes target requests.");
    return *target;
}

void Turn(ActorRoot& actor, const engine::Vector3& direction, int32_t level) {
    actor.RunCommand(CommandWords::Turn, std::vector<engine::Box>{engine::Box(direction), engine::Box(level)});
}

void Turn(ActorRoot& actor, FacingDirection facing, int32_t level) {
    actor.RunCommand(CommandWords::Turn, std::vector<engine::Box>{engine::Box(facing), engine::Box(level)});
}

float Signed() { return engine::Random::Range(-1.0f, 1.0f); }

} // namespace skarvel::Movement
