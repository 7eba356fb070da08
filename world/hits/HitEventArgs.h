#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/events/MessageReceivedEventArgs.h"
#include "engine/lang/EventArgs.h"

namespace skarvel {

/// A hit about to be applied: listeners may change its commands or cancel it.
class HitEventArgs : public engine::EventArgs {
public:
    HitEventArgs() = default;
    HitEventArgs(std::shared_ptr<MessageReceivedEventArgs> message, int32_t amount, std::vector<std::string> commands)
        : Message(std::move(message)), Amount(amount), Commands(std::move(commands)) {}

    std::shared_ptr<MessageReceivedEventArgs> Message;
    int32_t Amount = 0;
    std::vector<std::string> Commands;
    bool Allow = true;

    void Cancel() { Allow = false; }
};

} // namespace skarvel
