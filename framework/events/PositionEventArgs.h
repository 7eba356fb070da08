/*
 * Carries an object reference together with an x/y pair as the arguments of one event.
 */
#pragma once

#include "engine/lang/EventArgs.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/scene/Transform.h"

namespace skarvel {

/// An object and a direction in x and y (each typically -1, 0 or 1).
class PositionEventArgs : public engine::EventArgs {
public:
    PositionEventArgs() = default;
    // The two floats arrive separately but are stored as one Vector2, so later reads and writes go
    // through Position as a pair. The target is taken by value and moved in.
    PositionEventArgs(engine::Ref<engine::Transform> target, float x, float y)
        : target_(std::move(target)), position_(x, y) {}

    const engine::Ref<engine::Transform>& Target() const { return target_; }
    void set_Target(engine::Ref<engine::Transform> value) { target_ = std::move(value); }
    const engine::Vector2& Position() const { return position_; }
    void set_Position(const engine::Vector2& value) { position_ = value; }

private:
    engine::Ref<engine::Transform> target_;
    engine::Vector2 position_;
};

} // namespace skarvel
