#pragma once
// A demo creature's message handler: it reports every code that reaches it.

#include "engine/scene/MonoBehaviour.h"
#include "framework/messages/IMessageHandler.h"

namespace skarvel {

class Sufferer : public engine::MonoBehaviour, public IMessageHandler {
public:
    /// Answers with "the level went down".
    int32_t HandleMessage(const engine::Box& sender, int32_t code) override;
};

} // namespace skarvel
