#pragma once
// A record of callbacks in the order they ran, for tests that compare it with the engine's order.

#include <string>
#include <vector>

namespace engine::testing {

class CallLog {
public:
    /// Appends one entry ("Player.Start").
    static void Record(std::string entry);
    /// The entries so far, and forgets them.
    static std::vector<std::string> Take();
    /// The entries so far.
    static const std::vector<std::string>& Entries();
    static void Clear();
};

} // namespace engine::testing
