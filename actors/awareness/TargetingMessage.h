#pragma once

#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

/// The argument of the messages an actor sends to the objects it selects and releases as targets.
class TargetingMessage {
public:
    TargetingMessage() = default;
    TargetingMessage(engine::Ref<engine::GameObject> sender, int32_t kind) : Sender(std::move(sender)), Kind(kind) {}

    /// The actor whose awareness changed.
    engine::Ref<engine::GameObject> Sender;
    /// 1 the target slot, 2 the secondary slot.
    int32_t Kind = 0;

    /// Sent to an object when it stops filling a slot.
    static constexpr const char* kReleaseMessage = "OnTargetingReleased";
    /// Sent to an object when it starts filling a slot.
    static constexpr const char* kSelectionMessage = "OnTargetingSelected";
};

} // namespace skarvel
