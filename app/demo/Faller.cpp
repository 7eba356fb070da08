/*
 * Integrates a vertical fall by hand on each fixed step and moves the transform itself. Gravity
 * changes the speed, the speed changes the height, and reaching restHeight turns the speed round
 * until it is too small to go on.
 */
#include "app/demo/Faller.h"

#include "core/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"

namespace skarvel {

namespace {
// Slower than this after a bounce, the prop stays down.
constexpr float kRestSpeed = 0.5f;
} // namespace

void Faller::FixedUpdate() {
    if (resting_) return;
    const float dt = engine::Time::deltaTime();
    velocity_ += engine::Physics::gravity().y * dt;
    auto position = transform()->position();
    position.y += velocity_ * dt;
    if (position.y <= restHeight) {
        position.y = restHeight;
        velocity_ = -velocity_ * bounciness;
        ++bounces_;
        // The speed now points up: with bounciness 0.5, a hit at -4 leaves 2 and bounces on, while
        // one at -0.8 leaves 0.4 and rests.
        if (velocity_ < kRestSpeed) {
            resting_ = true;
            velocity_ = 0.0f;
            // The final touch was counted too, so it is taken off.
            LOG_INFO(this, "{0} landed after {1} bounce(s) at {2:F2} s", name(), bounces_ - 1,
                     engine::Time::timeSinceLevelLoad());
        }
    }
    transform()->set_position(position);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::Faller>("skarvel.Faller")
        .Base<engine::MonoBehaviour>()
        .Field("restHeight", &skarvel::Faller::restHeight)
        .Field("bounciness", &skarvel::Faller::bounciness);
}
