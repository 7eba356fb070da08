#include "engine/physics/Physics.h"

namespace engine {

namespace {
// The engine's default until a world with project settings exists.
Vector3 worldGravity{0.0f, -9.81f, 0.0f};
} // namespace

Vector3 Physics::gravity() { return worldGravity; }
void Physics::set_gravity(Vector3 value) { worldGravity = value; }

} // namespace engine
