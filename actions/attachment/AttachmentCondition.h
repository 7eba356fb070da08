#pragma once
// True when "the slot holds an object that passes the tag filter" has the truth value Held;
// follows the slot's attach and release events.

#include <memory>
#include <string>

#include "actions/effects/AttachSlot.h"
#include "actors/conditions/ActorCondition.h"
#include "actors/events/AttachmentEventArgs.h"

namespace skarvel {

class AttachmentModule;

class AttachmentCondition : public ActorCondition {
public:
    AttachSlot Slot = AttachSlot::One;
    bool Held = true;
    /// Empty: any object.
    std::string Tag;
    /// Injected.
    std::shared_ptr<AttachmentModule> Attachments;

    std::shared_ptr<ActorCondition> Clone() const override;
    void Initialize(const engine::Ref<ActorRoot>& actor) override;
    bool Evaluate() const;
    bool Value() const override { return value_; }
    void set_Value(bool value) override { value_ = value; }

private:
    void OnChanged(const engine::Box& sender, const std::shared_ptr<AttachmentEventArgs>& args);

    bool value_ = false;
};

} // namespace skarvel
