#pragma once

#include <string>

#include "engine/lang/Box.h"
#include "engine/lang/EventArgs.h"

namespace skarvel {

/// A lock key that changed between free and locked, with the deciding request's data.
class LockChangedEventArgs : public engine::EventArgs {
public:
    LockChangedEventArgs() = default;
    LockChangedEventArgs(std::string key, bool free, engine::Box data)
        : Key(std::move(key)), Free(free), Data(std::move(data)) {}

    std::string Key;
    /// The new state.
    bool Free = false;
    /// The deciding entry's data, or null when the last entry left.
    engine::Box Data;
};

} // namespace skarvel
