#pragma once

#include <cstdint>

#include "engine/lang/Box.h"
#include "engine/lang/EventArgs.h"

namespace skarvel {

/// An interaction message the actor received: who sent it and its code.
class MessageReceivedEventArgs : public engine::EventArgs {
public:
    MessageReceivedEventArgs() = default;
    MessageReceivedEventArgs(engine::Box sender, int32_t code) : sender_(std::move(sender)), code_(code) {}

    const engine::Box& Sender() const { return sender_; }
    void set_Sender(engine::Box value) { sender_ = std::move(value); }
    int32_t Code() const { return code_; }
    void set_Code(int32_t value) { code_ = value; }

private:
    engine::Box sender_;
    int32_t code_ = 0;
};

} // namespace skarvel
