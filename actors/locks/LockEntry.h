#pragma once

#include <optional>
#include <string>

#include "engine/lang/Box.h"

namespace skarvel {

/// One owner's standing request for a lock key. A missing owner counts as an owner of its own.
struct LockEntry {
    std::optional<std::string> Owner;
    /// The owner asks for the key to be free.
    bool Free = false;
    /// Passed through to listeners.
    engine::Box Data;
};

} // namespace skarvel
