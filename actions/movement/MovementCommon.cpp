/*
 * Checks request types, packs turns into commands and draws the random scatter for aims.
 */
#include "actions/movement/MovementCommon.h"

#include <string>
#include <vector>

#include "actions/CommandWords.h"
#include "actions/targets/TargetRequest.h"
#include "actors/root/ActorRoot.h"
#include "core/math/MathUtil.h"
#include "engine/lang/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace skarvel::Movement {

// A null request throws too, since the cast of null yields null. The reference points into the
// caller's request and is valid only while that lives.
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

// Works in polar form, with the length in x and the angle in radians in y, so the aim keeps its
// length. With degrees at 10 and a draw of 0.5, the aim (1, 0) turns by 5 degrees to about (0.996,
// 0.087).
engine::Vector3 Spread(const engine::Vector3& aim, float degrees) {
    const engine::Vector2 polar = MathUtil::ToPolar(engine::Vector2(aim.x, aim.y));
    const engine::Vector2 turned = MathUtil::FromPolar(polar.x, polar.y + degrees * engine::Mathf::Deg2Rad * Signed());
    return engine::Vector3(turned.x, turned.y, 0.0f);
}

} // namespace skarvel::Movement
