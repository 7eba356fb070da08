/*
 * Each frame the object is moved by Direction, Speed and the frame time, and Speed is then changed
 * for the next frame.
 */
#include "world/props/LinearMover.h"

#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"

namespace skarvel {

void LinearMover::Update() {
    const float delta = engine::Time::deltaTime();
    auto self = transform();
    // Direction is not normalised, so its length scales the speed as well.
    self->set_position(self->position() + Direction * (delta * Speed));
    Speed -= Deceleration * delta;
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::LinearMover;
    engine::Registration::Class<LinearMover>("skarvel.LinearMover")
        .Base<engine::Object>()
        .Field("Direction", &LinearMover::Direction)
        .Field("Deceleration", &LinearMover::Deceleration)
        .Field("Speed", &LinearMover::Speed);
}
