#pragma once
// Property names as small numbers, so that conflict claims compare a number instead
// of a string. Ids are process-wide and never reused: a tween keeps its id across
// play sessions.

#include <cstdint>
#include <string_view>

namespace skarvel {

class PropertyIds {
public:
    /// The id of name (ordinal: names differing in case have different ids); the empty name is 0.
    static uint32_t Of(std::string_view name);
};

} // namespace skarvel
