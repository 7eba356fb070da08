/*
 * Tells listeners which target changed and gives the object before and after, so they can let go
 * of the old one and take up the new one from a single event.
 */
#pragma once

#include <cstdint>

#include "engine/lang/EventArgs.h"
#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

/// A change of the actor's target (kind 1) or secondary target (kind 2).
class TargetChangedArgs : public engine::EventArgs {
public:
    TargetChangedArgs() = default;
    TargetChangedArgs(int32_t kind, engine::Ref<engine::GameObject> previous, engine::Ref<engine::GameObject> current)
        : kind_(kind), previous_(std::move(previous)), current_(std::move(current)) {}

    int32_t Kind() const { return kind_; }
    void set_Kind(int32_t value) { kind_ = value; }
    const engine::Ref<engine::GameObject>& Previous() const { return previous_; }
    void set_Previous(const engine::Ref<engine::GameObject>& value) { previous_ = value; }
    const engine::Ref<engine::GameObject>& Current() const { return current_; }
    // Also changes what Target returns, since both read this field.
    void set_Current(const engine::Ref<engine::GameObject>& value) { current_ = value; }
    /// The same as Current.
    const engine::Ref<engine::GameObject>& Target() const { return current_; }

private:
    // The default 0 is neither of the two kinds, so a default-constructed instance needs its kind
    // set before it is raised.
    int32_t kind_ = 0;
    engine::Ref<engine::GameObject> previous_;
    engine::Ref<engine::GameObject> current_;
};

} // namespace skarvel
