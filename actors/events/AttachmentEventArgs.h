#pragma once

#include <cstdint>

#include "engine/lang/EventArgs.h"
#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

/// An object attached to or released from an attachment slot (the object itself, never its copy).
class AttachmentEventArgs : public engine::EventArgs {
public:
    AttachmentEventArgs() = default;
    AttachmentEventArgs(engine::Ref<engine::GameObject> object, int32_t slot) : object_(std::move(object)), slot_(slot) {}

    const engine::Ref<engine::GameObject>& Object() const { return object_; }
    void set_Object(const engine::Ref<engine::GameObject>& value) { object_ = value; }
    int32_t Slot() const { return slot_; }
    void set_Slot(int32_t value) { slot_ = value; }
    /// The same as Object.
    const engine::Ref<engine::GameObject>& Target() const { return object_; }

private:
    engine::Ref<engine::GameObject> object_;
    int32_t slot_ = 0;
};

} // namespace skarvel
