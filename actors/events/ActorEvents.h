#pragma once
// The catalogue of the standard actor events: each id has a fixed key on the actor's
// bus and a payload type, so components configured with an id create the right channel.
// Ids 19, 20 and 27 are not in use.

#include <cstdint>
#include <string>

#include "engine/collections/Dictionary.h"
#include "engine/lang/Type.h"

namespace skarvel {

class ActorEvents {
public:
    static constexpr int32_t kGroundContactBegan = 0;
    static constexpr int32_t kGroundContactEnded = 1;
    static constexpr int32_t kCollisionEnter = 2;
    static constexpr int32_t kCollisionStay = 3;
    static constexpr int32_t kCollisionExit = 4;
    static constexpr int32_t kTriggerEnter = 5;
    static constexpr int32_t kTriggerStay = 6;
    static constexpr int32_t kTriggerExit = 7;
    static constexpr int32_t kProbeHit = 8;
    static constexpr int32_t kProbeMissed = 9;
    static constexpr int32_t kTargetChanged = 10;
    static constexpr int32_t kHealthDecreased = 11;
    static constexpr int32_t kHealthIncreased = 12;
    static constexpr int32_t kHealthDepleted = 13;
    static constexpr int32_t kMessageReceived = 14;
    static constexpr int32_t kTargetAcquired = 15;
    static constexpr int32_t kTargetLost = 16;
    static constexpr int32_t kRelayedEvent1 = 17;
    static constexpr int32_t kRelayedEvent2 = 18;
    static constexpr int32_t kObjectAttached = 21;
    static constexpr int32_t kObjectReleased = 22;
    static constexpr int32_t kHealthFourth = 23;
    static constexpr int32_t kCommandStarted = 24;
    static constexpr int32_t kStateChanged = 25;
    static constexpr int32_t kLaunched = 26;
    static constexpr int32_t kFactorAChanged = 28;
    static constexpr int32_t kFactorBChanged = 29;
    static constexpr int32_t kGroundChanged = 30;
    static constexpr int32_t kLockChanged = 31;
    static constexpr int32_t kRelayedEvent4 = 32;
    static constexpr int32_t kSurfaceContact = 33;
    static constexpr int32_t kJointAdded = 34;
    static constexpr int32_t kJointRemoved = 35;
    static constexpr int32_t kDropRequest = 36;
    static constexpr int32_t kRelayedEvent3 = 37;

    /// Event id to key on the actor's bus.
    static const engine::Dictionary<int32_t, std::string>& Names();
    /// Event id to payload type.
    static const engine::Dictionary<int32_t, engine::Type>& PayloadTypes();
    /// The key of an id; KeyNotFoundError for an id without entry.
    static const std::string& Name(int32_t id) { return Names()[id]; }
};

} // namespace skarvel
