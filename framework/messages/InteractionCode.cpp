/*
 * Pairs each interaction code with its text for reflection. MessageRouter relies on EnumUtil to
 * tell defined codes from others and to list them, and C++ does not enumerate enum members by
 * itself, so a new member of the enum needs an entry here as well.
 */
#include "framework/messages/InteractionCode.h"

#include "engine/reflection/Registration.h"

// The strings are what the codes read as in text, so renaming one changes more than a label.
ENGINE_REGISTRATION {
    using C = skarvel::InteractionCode;
    engine::Registration::Enum<C>("skarvel.InteractionCode",
                                  {{C::Bump, "Bump"},
                                   {C::Nudge, "Nudge"},
                                   {C::Tap, "Tap"},
                                   {C::Knock, "Knock"},
                                   {C::Hit, "Hit"},
                                   {C::Strike, "Strike"},
                                   {C::Collide, "Collide"},
                                   {C::Attack, "Attack"},
                                   {C::Smash, "Smash"},
                                   {C::Blast, "Blast"},
                                   {C::Burn, "Burn"},
                                   {C::Explode, "Explode"},
                                   {C::Shock, "Shock"},
                                   {C::Crush, "Crush"},
                                   {C::Fall, "Fall"},
                                   {C::Absorb, "Absorb"},
                                   {C::Signal, "Signal"}});
}
