#pragma once
// The interaction codes the game names: a category in the top twelve bits and an
// identifier in the low twenty. Member names are used as texts (sounds, commands).

#include <cstdint>

namespace skarvel {

enum class InteractionCode : int32_t {
    Bump = 0x10044C,        ///< id 1100
    Nudge = 0x100834,       ///< id 2100
    Tap = 0x100C1C,         ///< id 3100
    Knock = 0x100C80,       ///< id 3200
    Hit = 0x200064,         ///< id 100
    Strike = 0x4004B0,      ///< id 1200
    Collide = 0x400514,     ///< id 1300
    Attack = 0x4008FC,      ///< id 2300
    Smash = 0x400D48,       ///< id 3400
    Blast = 0x8000C8,       ///< id 200
    Burn = 0x800190,        ///< id 400
    Explode = 0x800960,     ///< id 2400
    Shock = 0x8009C4,       ///< id 2500
    Crush = 0x2001FA4,      ///< id 8100
    Fall = 0x2002008,       ///< id 8200
    Absorb = 0x200206C,     ///< id 8300
    Signal = 0x800238C,     ///< id 9100, the signal category
};

} // namespace skarvel
