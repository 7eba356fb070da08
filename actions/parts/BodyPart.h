#pragma once
// The ids of a creature's body parts: -1 is the actor itself, 0 to 10 are child objects.

#include <cstdint>

namespace skarvel {

enum class BodyPart : int32_t {
    Actor = -1,
    Pelvis = 0,
    Torso = 1,
    Head = 2,
    Arms = 3,
    HandLeft = 4,
    HandRight = 5,
    FootLeft = 6,
    FootRight = 7,
    Tail = 8,
    Mouth = 9,
    Carry = 10,
};

} // namespace skarvel
