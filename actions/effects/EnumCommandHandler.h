#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "actions/effects/AttachSlot.h"
#include "actors/commands/CommandHandler.h"
#include "actors/requests/Request.h"

namespace skarvel {

class EnumCommandRequest : public Request {
public:
    static constexpr int32_t kTake = 0;
    static constexpr int32_t kThrow = 1;
    static constexpr int32_t kForget = 2;

    EnumCommandRequest(int32_t mode, AttachSlot slot) : Mode(mode), Slot(slot) {}

    int32_t Mode;
    AttachSlot Slot;
};

/// "<word>:<slot>" runs the slot's own command, the mode's base word followed by the slot's
/// name, or else the base word itself, with the slot as argument (and true in the forget
/// mode). The word's beginning picks the mode: the throw word, the forget word, or neither.
class EnumCommandHandler : public CommandHandler {
public:
    EnumCommandHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    /// The mode a command word selects.
    static int32_t ModeOf(const std::string& word);
    /// The command the mode runs when the actor has none for the slot alone.
    static const char* BaseWord(int32_t mode);

    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
    /// Fails the request when the actor answers neither word.
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
