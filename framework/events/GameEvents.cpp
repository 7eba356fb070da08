/*
 * Holds the standard event tables and the process-wide bus in one lazily built block. Each
 * accessor goes through Get, which fills the tables on the first call and afterwards returns the
 * same block until the static state is reset. The tables only describe events; filling them
 * creates no channel on the bus.
 */
#include "framework/events/GameEvents.h"

#include <optional>

#include "engine/lang/StaticState.h"
#include "framework/events/ChangeEventArgs.h"
#include "framework/events/FlagEventArgs.h"
#include "framework/events/InteractionEventArgs.h"
#include "framework/events/NoticeEventArgs.h"
#include "framework/events/ObjectEventArgs.h"
#include "framework/events/PositionEventArgs.h"
#include "framework/events/TriggerEventArgs.h"
#include "framework/events/ValueEventArgs.h"

namespace skarvel {

namespace {

// Kept together so that one reset drops the tables and the bus, with its channels, at once.
struct Statics {
    engine::Dictionary<int32_t, std::string> names;
    engine::Dictionary<int32_t, engine::Type> payloadTypes;
    EventBus bus;
};

std::optional<Statics> statics;
// References handed out by the accessors end with this reset, so fetch them again instead of
// storing them across runs.
[[maybe_unused]] const bool staticsReset =
    engine::StaticState::Register("GameEvents", [] { statics.reset(); }, [] { return !statics.has_value(); });

// Writes both tables under the same id, so that neither has an entry the other lacks.
template <class T>
void Add(Statics& s, int32_t id, const char* name) {
    s.names.Add(id, name);
    s.payloadTypes.Add(id, engine::Type::Of<T>());
}

// Tables first, in the order of the event table, then the bus.
Statics& Get() {
    if (statics) return *statics;
    Statics& s = statics.emplace();
    // Ids are explicit and don't follow the order of these lines; 8 is unused. Each payload type
    // also needs a registered channel class, or EventBus can't build its channel from the type
    // stored here.
    Add<engine::EventArgs>(s, 1, GameEvents::kPlayerDied);
    Add<engine::EventArgs>(s, 2, GameEvents::kLevelExitRequested);
    Add<NoticeEventArgs>(s, 4, GameEvents::kLevelLoadStarting);
    Add<NoticeEventArgs>(s, 5, GameEvents::kLevelLoadAnnounced);
    Add<NoticeEventArgs>(s, 9, GameEvents::kSceneLoaded);
    Add<NoticeEventArgs>(s, 6, GameEvents::kLevelReady);
    Add<ChangeEventArgs>(s, 0, GameEvents::kHealthDepleted);
    Add<ChangeEventArgs>(s, 10, GameEvents::kHealthDecreased);
    Add<ChangeEventArgs>(s, 11, GameEvents::kHealthIncreased);
    Add<ValueEventArgs>(s, 3, GameEvents::kActorStateChanged);
    Add<engine::EventArgs>(s, 7, GameEvents::kCommandStarted);
    Add<InteractionEventArgs>(s, 100, GameEvents::kObjectInteraction);
    Add<ObjectEventArgs>(s, 110, GameEvents::kObjectHandled);
    Add<FlagEventArgs>(s, 200, GameEvents::kPhysicsFlagChanged);
    Add<PositionEventArgs>(s, 210, GameEvents::kCameraLookAhead);
    Add<TriggerEventArgs>(s, 300, GameEvents::kTriggerFired);
    Add<engine::EventArgs>(s, 301, GameEvents::kLevelFinished);
    return s;
}

} // namespace

const engine::Dictionary<int32_t, std::string>& GameEvents::EventNames() { return Get().names; }
const engine::Dictionary<int32_t, engine::Type>& GameEvents::EventPayloadTypes() { return Get().payloadTypes; }
EventBus& GameEvents::Bus() { return Get().bus; }

} // namespace skarvel
