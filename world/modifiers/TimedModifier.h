#pragma once

#include <limits>
#include <string>

namespace skarvel {

/// Two factors that count while the modifier is active, until ExpiryTime (game time).
/// Held by shared_ptr and compared by identity: a template is the very object made active.
struct TimedModifier {
    std::string Tag;
    float FactorA = 1.0f;
    float FactorB = 1.0f;
    float ExpiryTime = std::numeric_limits<float>::infinity();
};

} // namespace skarvel
