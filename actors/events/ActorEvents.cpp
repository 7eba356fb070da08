/*
 * Holds the table behind the event catalogue, one row per event with its id, bus key and payload
 * type. Two dictionaries are built from these rows, each on its first request, and serve lookups
 * by id from then on. Because both come from the same rows, an id found in one is also in the
 * other. A new event needs a row here as well as its constant in the header.
 */
#include "actors/events/ActorEvents.h"

#include "actors/events/AttachmentEventArgs.h"
#include "actors/events/CommandStartedArgs.h"
#include "actors/events/ContactInfo.h"
#include "actors/events/JointEventArgs.h"
#include "actors/events/MessageReceivedEventArgs.h"
#include "actors/events/RayEventArgs.h"
#include "actors/events/SurfaceContactArgs.h"
#include "actors/events/TargetChangedArgs.h"
#include "actors/locks/LockChangedEventArgs.h"
#include "framework/events/ChangeEventArgs.h"
#include "framework/events/GameEvents.h"
#include "framework/events/ValueEventArgs.h"

namespace skarvel {

namespace {

// One event of the catalogue; payload is the argument type that the channel under name is created
// with.
struct Entry {
    int32_t id;
    std::string name;
    engine::Type payload;
};

// Health and command and state events share the names of the process-wide events of their kind.
// Id 14 carries the message payload its declarer binds, so a subscriber by id never fixes another.
const std::vector<Entry>& Entries() {
    using engine::Type;
    // Rows are found by id, not by position: the gaps put id 21 at index 19. Each id must be
    // unique, as it is the key of both dictionaries. Numbers in the relayed names do not follow
    // the ids either: RelayedEvent4 is 32 and RelayedEvent3 is 37. The payload must match what
    // typed users of the key ask for, since a channel accepts one payload type. For id 2 that is
    // CollisionContactInfo, the type ActorEventRelay requests for the same key.
    static const std::vector<Entry> entries = {
        {0, "GroundContactBegan", Type::Of<SurfaceContactArgs>()},
        {1, "GroundContactEnded", Type::Of<engine::EventArgs>()},
        {2, "CollisionEnter", Type::Of<CollisionContactInfo>()},
        {3, "CollisionStay", Type::Of<CollisionContactInfo>()},
        {4, "CollisionExit", Type::Of<CollisionContactInfo>()},
        {5, "TriggerEnter", Type::Of<RelayContactInfo>()},
        {6, "TriggerStay", Type::Of<RelayContactInfo>()},
        {7, "TriggerExit", Type::Of<RelayContactInfo>()},
        {8, "ProbeHit", Type::Of<RaycastHitEventArgs>()},
        {9, "ProbeMissed", Type::Of<RayEventArgs>()},
        {10, "TargetChanged", Type::Of<TargetChangedArgs>()},
        {11, GameEvents::kHealthDecreased, Type::Of<ChangeEventArgs>()},
        {12, GameEvents::kHealthIncreased, Type::Of<ChangeEventArgs>()},
        {13, GameEvents::kHealthDepleted, Type::Of<ChangeEventArgs>()},
        {14, "MessageReceived", Type::Of<MessageReceivedEventArgs>()},
        {15, "TargetAcquired", Type::Of<engine::EventArgs>()},
        {16, "TargetLost", Type::Of<engine::EventArgs>()},
        {17, "RelayedEvent1", Type::Of<engine::EventArgs>()},
        {18, "RelayedEvent2", Type::Of<engine::EventArgs>()},
        {21, "ObjectAttached", Type::Of<AttachmentEventArgs>()},
        {22, "ObjectReleased", Type::Of<AttachmentEventArgs>()},
        {23, "MessageConsumed", Type::Of<ChangeEventArgs>()},
        {24, GameEvents::kCommandStarted, Type::Of<CommandStartedArgs>()},
        {25, GameEvents::kActorStateChanged, Type::Of<ValueEventArgs>()},
        {26, "Launched", Type::Of<engine::EventArgs>()},
        {28, "FactorAChanged", Type::Of<engine::EventArgs>()},
        {29, "FactorBChanged", Type::Of<engine::EventArgs>()},
        {30, "GroundChanged", Type::Of<SurfaceContactArgs>()},
        {31, "LockChanged", Type::Of<LockChangedEventArgs>()},
        {32, "RelayedEvent4", Type::Of<engine::EventArgs>()},
        {33, "SurfaceContact", Type::Of<SurfaceContactArgs>()},
        {34, "JointAdded", Type::Of<JointEventArgs>()},
        {35, "JointRemoved", Type::Of<JointEventArgs>()},
        {36, "DropRequested", Type::Of<engine::EventArgs>()},
        {37, "RelayedEvent3", Type::Of<engine::EventArgs>()},
    };
    return entries;
}

} // namespace

const engine::Dictionary<int32_t, std::string>& ActorEvents::Names() {
    // The lambda runs once, on the first call. The table then lasts until the program ends, which
    // lets Name return a reference into it. Name(kCollisionEnter) looks up id 2 and yields
    // "CollisionEnter".
    static const auto names = [] {
        engine::Dictionary<int32_t, std::string> table;
        for (const Entry& entry : Entries()) table.Add(entry.id, entry.name);
        return table;
    }();
    return names;
}

const engine::Dictionary<int32_t, engine::Type>& ActorEvents::PayloadTypes() {
    // Built like the names, but with the payload as value: id 8 gives RaycastHitEventArgs and id 9
    // RayEventArgs. A component that knows just an id can pass this type, together with the name,
    // to ActorEventBus::Subscribe.
    static const auto types = [] {
        engine::Dictionary<int32_t, engine::Type> table;
        for (const Entry& entry : Entries()) table.Add(entry.id, entry.payload);
        return table;
    }();
    return types;
}

} // namespace skarvel
