/*
 * Sums the offsets of all axes once per step and moves the object by the difference from the
 * previous sum. Awake records the enabled state and finds the body, which decides whether Update
 * or FixedUpdate does the stepping. Start or the first step, whichever comes first, randomizes the
 * axes.
 */
#include "core/motion/OscillatingMotion.h"

#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"

namespace skarvel {

void OscillatingMotion::AddUser() {
    ++users_;
    if (!enabled()) set_enabled(true);
}

void OscillatingMotion::RemoveUser() {
    --users_;
    // A component enabled at wake stays on even when its last user leaves.
    if (users_ == 0 && !enabledAtStart_) set_enabled(false);
}

void OscillatingMotion::Awake() {
    enabledAtStart_ = enabled();
    body_ = GetComponent<engine::Rigidbody>();
}

void OscillatingMotion::Start() { RandomizeOnce(); }

void OscillatingMotion::Update() {
    if (!body_) MotionStep(engine::Time::deltaTime());
}

void OscillatingMotion::FixedUpdate() {
    if (body_) MotionStep(engine::Time::deltaTime());
}

// Once per component, so re-enabling continues the motion where it left off.
void OscillatingMotion::RandomizeOnce() {
    if (randomized_) return;
    // Randomize changes the axes' own fields, so a second run would add further spread and reset
    // their angles.
    randomized_ = true;
    for (OscillationAxis& axis : axes) axis.Randomize();
}

void OscillatingMotion::MotionStep(float dt) {
    RandomizeOnce();
    engine::Vector3 offset = engine::Vector3::zero();
    for (OscillationAxis& axis : axes) offset += axis.Advance(dt);
    // Swapping the old offset for the new one keeps outside movement: at position 12.3 with a last
    // offset of 0.3, a new offset of 0.5 gives 12.5.
    const engine::Vector3 target = transform()->position() + offset - lastOffset_;
    if (body_)
        body_->MovePosition(target);
    else
        transform()->set_position(target);
    lastOffset_ = offset;
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::OscillatingMotion>("skarvel.OscillatingMotion")
        .Base<engine::MonoBehaviour>()
        .Field("axes", &skarvel::OscillatingMotion::axes);
}
