/*
 * Carries a transform and a boolean to event handlers; what the flag means is left to the event
 * that uses it.
 */
#pragma once

#include "engine/lang/EventArgs.h"
#include "engine/object/Ref.h"
#include "engine/scene/Transform.h"

namespace skarvel {

/// An object and a flag of it.
class FlagEventArgs : public engine::EventArgs {
public:
    // Starts with an empty target and a false flag, so a handler can't take a target for granted.
    FlagEventArgs() = default;
    FlagEventArgs(engine::Ref<engine::Transform> target, bool value) : target_(std::move(target)), value_(value) {}

    const engine::Ref<engine::Transform>& Target() const { return target_; }
    void set_Target(engine::Ref<engine::Transform> value) { target_ = std::move(value); }
    bool Value() const { return value_; }
    void set_Value(bool value) { value_ = value; }

private:
    engine::Ref<engine::Transform> target_;
    bool value_ = false;
};

} // namespace skarvel
