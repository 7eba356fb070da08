/*
 * Carries a level notice to handlers and brings a number back. The channel hands its handlers the
 * publisher's own object, not a copy, which is how a changed Value reaches the publisher.
 */
#pragma once

#include <cstdint>

#include "engine/lang/Box.h"
#include "engine/lang/EventArgs.h"

namespace skarvel {

/// A level notice; handlers may raise Value, which the publisher reads after publishing.
class NoticeEventArgs : public engine::EventArgs {
public:
    NoticeEventArgs() = default;
    NoticeEventArgs(int32_t id, engine::Box sender, int32_t kind) : id_(id), sender_(std::move(sender)), kind_(kind) {}

    int32_t Id() const { return id_; }
    void set_Id(int32_t value) { id_ = value; }
    const engine::Box& Sender() const { return sender_; }
    void set_Sender(engine::Box value) { sender_ = std::move(value); }
    int32_t Kind() const { return kind_; }
    void set_Kind(int32_t value) { kind_ = value; }
    float Value() const { return value_; }
    // Overwrites without comparing, so a handler that means to raise the value must check the
    // current one first: setting 1 after another handler set 3 leaves 1.
    void set_Value(float value) { value_ = value; }

private:
    int32_t id_ = 0;
    engine::Box sender_;
    int32_t kind_ = 0;
    float value_ = 0.0f;
};

} // namespace skarvel
