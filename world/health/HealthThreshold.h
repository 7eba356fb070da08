#pragma once

#include <cstdint>
#include <string>

namespace skarvel {

/// A level mark: a fall to or below Level from above it runs Command on the actor.
struct HealthThreshold {
    int32_t Level = 0;
    std::string Command;

    bool operator==(const HealthThreshold&) const = default;
};

} // namespace skarvel
