/*
 * Forwards a strike or a level message on one link to the chain above it, naming this link as the
 * place to break. The chain decides whether the break happens; the link keeps no state.
 */
#include "world/chain/ChainLink.h"

#include "core/log/Log.h"
#include "core/objects/ComponentUtil.h"
#include "engine/reflection/Registration.h"
#include "framework/messages/InteractionCode.h"
#include "world/WorldWords.h"
#include "world/chain/WeakeningChain.h"

namespace skarvel {

int32_t ChainLink::HandleMessage(const engine::Box&, int32_t code) {
    if (code != static_cast<int32_t>(InteractionCode::Strike)) return 0;
    // Break reports nothing back, so the answer below is the same when the chain refuses, for
    // instance during its cooldown.
    Break(true);
    // The chain's break changes no health, but the strike counts as a landed hit.
    return 0x400;
}

void ChainLink::Break(bool withHitEffect) {
    const auto chain = ComponentUtil::FindInParents<WeakeningChain>(gameObject(), true);
    if (!chain) {
        LOG_ERROR(engine::Ref<ChainLink>(this), WorldWords::LinkWithoutChain);
        return;
    }
    if (withHitEffect) chain->BreakWithHitEffect(gameObject());
    else chain->Break(gameObject());
}

// Takes no parameters so that it can be registered as a message method; both message names below
// lead to it.
void ChainLink::BreakHere() { Break(false); }

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ChainLink;
    engine::Registration::Class<ChainLink>("skarvel.ChainLink")
        .Base<engine::Object>()
        .Base<skarvel::IMessageHandler>()
        .Method(skarvel::WorldWords::LinkBreakMessage, &ChainLink::BreakHere)
        .Method(skarvel::WorldWords::LevelEventMessage, &ChainLink::BreakHere);
}
