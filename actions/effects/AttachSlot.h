#pragma once

#include <cstdint>

namespace skarvel {

/// The numbered slots in which an actor holds objects, each bound to one body part.
/// Its member names are texts of commands ("slot:two").
enum class AttachSlot : int32_t {
    One = 1,
    Two = 2,
    Three = 3,
    Four = 4,
    Five = 5,
    Six = 6,
};

} // namespace skarvel
