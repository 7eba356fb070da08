/*
 * Registers the three direction enums with the reflection system under their full names, pairing
 * each value with its text.
 */
#include "actors/orientation/FacingDirection.h"

#include "engine/reflection/Registration.h"

// The pairs are written out by hand, so a new or renamed enumerator must be changed here as well.
// The three enums share numbers but not meanings: 0 is Up, Back and Front in turn, so a number is
// only readable together with its enum.
ENGINE_REGISTRATION {
    using namespace skarvel;
    using F = FacingDirection;
    engine::Registration::Enum<F>("skarvel.FacingDirection",
                                  {{F::Up, "Up"}, {F::Right, "Right"}, {F::Down, "Down"}, {F::Left, "Left"}, {F::None, "None"}});
    using H = HorizontalFacing;
    engine::Registration::Enum<H>("skarvel.HorizontalFacing", {{H::Back, "Back"},
                                                               {H::Right, "Right"},
                                                               {H::Front, "Front"},
                                                               {H::Left, "Left"},
                                                               {H::Vertical, "Vertical"}});
    using S = RelativeSide;
    engine::Registration::Enum<S>("skarvel.RelativeSide", {{S::Front, "Front"},
                                                           {S::Above, "Above"},
                                                           {S::Behind, "Behind"},
                                                           {S::Below, "Below"},
                                                           {S::None, "None"}});
}
