#include "engine/physics/Physics.h"

#include "engine/runtime/Runtime.h"
#include "engine/runtime/StaticState.h"

namespace engine {

namespace {
const Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};
Vector3 worldGravity = kDefaultGravity;
[[maybe_unused]] const bool gravityReset = StaticState::Register(
    "Physics.gravity", [] { worldGravity = kDefaultGravity; }, [] { return worldGravity == kDefaultGravity; });
} // namespace

Vector3 Physics::gravity() { return worldGravity; }
void Physics::set_gravity(Vector3 value) { worldGravity = value; }

bool Physics::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) {
    return Runtime::Require().IgnoresLayerCollision(layer1, layer2);
}

void Physics::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
    Runtime::Require().SetIgnoreLayerCollision(layer1, layer2, ignore);
}

} // namespace engine
