#include "engine/physics/Physics.h"

#include "engine/runtime/Runtime.h"

namespace engine {

bool Physics::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) {
    return Runtime::Require().IgnoresLayerCollision(layer1, layer2);
}

void Physics::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
    Runtime::Require().SetIgnoreLayerCollision(layer1, layer2, ignore);
}

} // namespace engine
