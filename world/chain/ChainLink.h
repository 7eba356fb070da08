#pragma once
// A link of a weakening chain that can be hit: a strike breaks the chain at it.

#include <cstdint>

#include "engine/scene/MonoBehaviour.h"
#include "framework/messages/IMessageHandler.h"

namespace skarvel {

class ChainLink : public engine::MonoBehaviour, public IMessageHandler {
public:
    /// The strike code breaks the chain here with the hit effect and answers 0x400; other codes 0.
    int32_t HandleMessage(const engine::Box& sender, int32_t code) override;
    /// Asks the chain on this object or above to break here.
    void Break(bool withHitEffect);
    /// A break without the hit effect, reached by message from level content.
    void BreakHere();
};

} // namespace skarvel
