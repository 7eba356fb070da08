#pragma once

#include <cstdint>

#include "actions/targets/TargetRequest.h"

namespace skarvel {

/// Notice or forget the object given with the command.
class NoticeRequest : public TargetRequest {
public:
    /// Kind 1: the Target slot only, 2: the SecondaryTarget slot only, anything else: both.
    static constexpr int32_t kTargetOnly = 1;
    static constexpr int32_t kSecondaryOnly = 2;

    NoticeRequest(const engine::Ref<engine::GameObject>& target, bool notice) : NoticeRequest(target, notice, 0) {}
    NoticeRequest(const engine::Ref<engine::GameObject>& target, bool notice, int32_t kind)
        : TargetRequest(target), notice_(notice), kind_(kind) {}

    bool Notice() const { return notice_; }
    void set_Notice(bool value) { notice_ = value; }
    int32_t Kind() const { return kind_; }
    void set_Kind(int32_t value) { kind_ = value; }

private:
    bool notice_ = false;
    int32_t kind_ = 0;
};

/// Play the named sound on the actor.
class SoundRequest : public Request {
public:
    explicit SoundRequest(std::string soundName) : soundName_(std::move(soundName)) {}
    const std::string& SoundName() const { return soundName_; }
    void set_SoundName(std::string value) { soundName_ = std::move(value); }

private:
    std::string soundName_;
};

/// Write the message to the log.
class LogRequest : public Request {
public:
    explicit LogRequest(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }
    void set_Message(std::string value) { message_ = std::move(value); }

private:
    std::string message_;
};

} // namespace skarvel
