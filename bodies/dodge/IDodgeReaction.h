#pragma once
// What a dodge controller can run when a body comes at its actor: a command that must
// start a lead time ahead, the zones it guards and the channels its command takes.

#include <cstdint>
#include <span>
#include <string>

#include "bodies/dodge/DodgeZone.h"

namespace skarvel {

class IDodgeReaction {
public:
    virtual ~IDodgeReaction() = default;
    /// The command text to run.
    virtual std::string get_Command() const = 0;
    /// The command's channel bits; bit 1 means it takes over the actor's movement.
    virtual int32_t get_Channels() const = 0;
    /// How early, in seconds, the reaction must start.
    virtual float get_LeadTime() const = 0;
    virtual std::span<const DodgeZone> get_Zones() const = 0;
};

} // namespace skarvel
