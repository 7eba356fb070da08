/*
 * Copies the target's world position onto the object every frame and leaves rotation alone;
 * without a target the object stays put.
 */
#include "world/props/PositionFollower.h"

#include "engine/reflection/Registration.h"

namespace skarvel {

void PositionFollower::SetTarget(const engine::Ref<engine::GameObject>& target) {
    // An empty argument clears Target, which ends the following.
    Target = target ? target->transform() : engine::Ref<engine::Transform>();
}

void PositionFollower::Update() {
    if (Target) transform()->set_position(Target->position());
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::PositionFollower;
    engine::Registration::Class<PositionFollower>("skarvel.PositionFollower")
        .Base<engine::Object>()
        .Method("SetTarget", &PositionFollower::SetTarget);
}
