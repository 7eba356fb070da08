#pragma once

#include <cstdint>

namespace skarvel {

/// The bits a message handler answers with; the health-flags command names them.
enum class MessageResultFlags : int32_t {
    /// The receiver's level went down.
    Damaged = 0x400,
    /// The receiver's level went up.
    Healed = 0x800,
    /// The receiver fell to zero from above, or a handler consumed the message.
    Defeated = 0x8000,
    /// The two bits a receiver's hit responses report back to an attacker.
    ResponseA = 0x10000,
    ResponseB = 0x20000,
};

constexpr int32_t ToBits(MessageResultFlags flags) { return static_cast<int32_t>(flags); }
constexpr MessageResultFlags operator|(MessageResultFlags a, MessageResultFlags b) {
    return static_cast<MessageResultFlags>(ToBits(a) | ToBits(b));
}
constexpr MessageResultFlags operator&(MessageResultFlags a, MessageResultFlags b) {
    return static_cast<MessageResultFlags>(ToBits(a) & ToBits(b));
}
constexpr MessageResultFlags operator~(MessageResultFlags a) { return static_cast<MessageResultFlags>(~ToBits(a)); }
constexpr bool HasFlag(MessageResultFlags value, MessageResultFlags flag) { return (value & flag) == flag; }

} // namespace skarvel
