#pragma once
// Small pieces the movement actions share: the target request they take, the turn they issue
// before acting, and a routine step that waits one physics step.

#include <cstdint>
#include <memory>

#include "actors/orientation/FacingDirection.h"
#include "engine/math/Vector3.h"

namespace skarvel {

class ActorRoot;
class Request;
class TargetRequest;

namespace Movement {

/// The request as a target request; InvalidCastError naming the action otherwise.
TargetRequest& AsTargetRequest(const std::shared_ptr<Request>& request, const char* action);
/// Runs the turn word on the actor with a direction and a level; not waited for.
void Turn(ActorRoot& actor, const engine::Vector3& direction, int32_t level);
void Turn(ActorRoot& actor, FacingDirection facing, int32_t level);
/// A random number in [-1, 1].
float Signed();
/// The aim's x and y turned by a random angle of up to degrees either way; z becomes 0.
engine::Vector3 Spread(const engine::Vector3& aim, float degrees);

} // namespace Movement
} // namespace skarvel
