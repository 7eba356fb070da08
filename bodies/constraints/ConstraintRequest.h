#pragma once
// One owner's say on which axes of the actor's body are frozen.

#include <cstdint>
#include <string>

namespace skarvel {

struct ConstraintRequest {
    /// The key of whoever holds the request.
    std::string Owner;
    /// Rigidbody constraint flags.
    int32_t Mask = 0;
    /// False: the mask is OR-ed into the fold; true: it is AND-ed in, clearing what it lacks.
    bool And = false;
};

} // namespace skarvel
