/*
 * Works out the key under which an entry's part is switched, and tells whether that part still
 * exists.
 */
#include "actors/states/StateEntry.h"

#include "actors/components/ActorPart.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

std::string StateEntry::Key() const {
    // The override wins even when the part is gone; without one, a missing part gives an empty
    // key.
    if (!NameOverride.empty()) return NameOverride;
    return Part ? Part->gameObject()->name() : std::string();
}

bool StateEntry::HasLivePart() const { return static_cast<bool>(Part); }

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::StateEntry;
    engine::Registration::Class<StateEntry>("skarvel.StateEntry")
        .Field("Enabled", &StateEntry::Enabled)
        .Field("NameOverride", &StateEntry::NameOverride)
        .Field("Part", &StateEntry::Part)
        .Field("Conditions", &StateEntry::Conditions)
        .Constructor<>();
}
