#pragma once

#include <cstdint>
#include <string>

namespace skarvel {

/// The last throttled message a target received, kept until Until has passed.
struct MessageRecord {
    float Until = 0.0f;
    int32_t Category = 0;
    int32_t Code = 0;

    /// A positive category at or below the recorded one is blocked.
    bool Blocks(int32_t category) const { return category > 0 && Category >= category; }

    std::string ToString() const { return "skarvel.MessageRecord"; }
    bool operator==(const MessageRecord&) const = default;
};

} // namespace skarvel
