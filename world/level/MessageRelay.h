#pragma once
// Passes every interaction code it gets on to its targets, in the original sender's
// name, and answers what they answered together.

#include <cstdint>
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "framework/messages/IMessageHandler.h"

namespace skarvel {

class MessageRelay : public engine::MonoBehaviour, public IMessageHandler {
public:
    std::vector<engine::Ref<engine::GameObject>> Targets;

    /// The OR of the targets' answers; missing targets are skipped.
    int32_t HandleMessage(const engine::Box& sender, int32_t code) override;
};

} // namespace skarvel
