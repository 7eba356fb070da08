/*
 * Registers the slot enumeration under the texts used in commands. EnumCommandHandler both parses
 * a slot from these texts and appends them to a base word, so changing one changes which commands
 * are understood and which are looked up.
 */
#include "actions/effects/AttachSlot.h"

#include "actions/CommandWords.h"
#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    using skarvel::AttachSlot;
    namespace W = skarvel::CommandWords;
    engine::Registration::Enum<AttachSlot>("skarvel.AttachSlot", {{AttachSlot::One, W::SlotOne},
                                                                  {AttachSlot::Two, W::SlotTwo},
                                                                  {AttachSlot::Three, W::SlotThree},
                                                                  {AttachSlot::Four, W::SlotFour},
                                                                  {AttachSlot::Five, W::SlotFive},
                                                                  {AttachSlot::Six, W::SlotSix}});
}
