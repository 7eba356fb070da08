#pragma once
// The process-wide bus and the table of the standard numbered events: each id has
// a fixed bus name and payload type. Tables and bus are made on first use and
// dropped with the runtime, so every run starts with an empty bus.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/collections/Dictionary.h"
#include "engine/lang/Type.h"
#include "framework/events/EventBus.h"

namespace skarvel {

class GameEvents {
public:
    // The bus names of the standard events.
    static constexpr const char* kHealthDepleted = "HealthDepleted";            ///< 0, ChangeEventArgs
    static constexpr const char* kPlayerDied = "PlayerDied";                    ///< 1, EventArgs
    static constexpr const char* kLevelExitRequested = "LevelExitRequested";    ///< 2, EventArgs
    static constexpr const char* kActorStateChanged = "ActorStateChanged";      ///< 3, ValueEventArgs
    static constexpr const char* kLevelLoadStarting = "LevelLoadStarting";      ///< 4, NoticeEventArgs
    static constexpr const char* kLevelLoadAnnounced = "LevelLoadAnnounced";    ///< 5, NoticeEventArgs
    static constexpr const char* kLevelReady = "LevelReady";                    ///< 6, NoticeEventArgs
    static constexpr const char* kCommandStarted = "CommandStarted";            ///< 7, EventArgs
    static constexpr const char* kSceneLoaded = "SceneLoaded";                  ///< 9, NoticeEventArgs
    static constexpr const char* kHealthDecreased = "HealthDecreased";          ///< 10, ChangeEventArgs
    static constexpr const char* kHealthIncreased = "HealthIncreased";          ///< 11, ChangeEventArgs
    static constexpr const char* kObjectInteraction = "ObjectInteraction";      ///< 100, InteractionEventArgs
    static constexpr const char* kObjectHandled = "ObjectHandled";              ///< 110, ObjectEventArgs
    static constexpr const char* kPhysicsFlagChanged = "PhysicsFlagChanged";    ///< 200, FlagEventArgs
    static constexpr const char* kCameraLookAhead = "CameraLookAhead";          ///< 210, PositionEventArgs
    static constexpr const char* kTriggerFired = "TriggerFired";                ///< 300, TriggerEventArgs
    static constexpr const char* kLevelFinished = "LevelFinished";              ///< 301, EventArgs

    /// Bus names by event id.
    static const engine::Dictionary<int32_t, std::string>& EventNames();
    /// Payload types by event id.
    static const engine::Dictionary<int32_t, engine::Type>& EventPayloadTypes();
    /// The process-wide bus.
    static EventBus& Bus();
};

} // namespace skarvel
