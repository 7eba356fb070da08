#pragma once
// The text command that takes, frees and releases the actor's locks: "<mode>:<key>", or
// "<word>:<mode>:<key>" with the general word. Mode names are the lock modes' member names.

#include <cstdint>
#include <memory>
#include <string>

#include "actions/CommandWords.h"
#include "actors/commands/CommandHandler.h"
#include "actors/requests/Request.h"
#include "world/locks/LockMode.h"

namespace skarvel {

class LockRequest : public Request {
public:
    LockRequest() = default;
    LockRequest(std::string key, int32_t mode) : key_(std::move(key)), mode_(mode) {}

    const std::string& Key() const { return key_; }
    void set_Key(std::string value) { key_ = std::move(value); }
    int32_t Mode() const { return mode_; }
    void set_Mode(int32_t value) { mode_ = value; }

private:
    std::string key_;
    int32_t mode_ = 0;
};

class LockCommand : public CommandHandler {
public:
    /// The general word.
    static constexpr const char* kWord = CommandWords::Lock;

    LockCommand(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    /// Null for a wrong number of parts or an unknown mode name.
    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
    /// InvalidCastError for a request that is not a lock request.
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
