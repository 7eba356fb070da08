#pragma once
// What the actor perceives. Sensing sources report objects with Notice and Forget,
// each under its settings object; once per fixed step the module picks the Target and
// the SecondaryTarget from the known objects, announces each change on the actor's
// bus and tells the objects concerned by message.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "actors/awareness/KnownTarget.h"
#include "actors/events/TargetChangedArgs.h"
#include "actors/modules/ActorModule.h"
#include "engine/collections/Dictionary.h"
#include "engine/lang/EventArgs.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"
#include "framework/camera/SensorSettings.h"
#include "framework/events/EventChannel.h"

namespace engine {
class Transform;
}

namespace skarvel {

class InteractionEventArgs;

/// The name sensing code uses for a report's settings.
using SensorSource = SensorSettings;

class TargetAwareness : public ActorModule {
public:
    /// Distance modes: from the actor, from the player; any other value measures from the other slot's object.
    static constexpr int32_t kFromActor = 1;
    static constexpr int32_t kFromPlayer = 1024;
    /// Slot kinds in TargetChangedArgs and TargetingMessage.
    static constexpr int32_t kTargetSlot = 1;
    static constexpr int32_t kSecondarySlot = 2;

    TargetAwareness();

    /// Actor events 15, 10 and 16, each raised with the module as sender and the change.
    std::shared_ptr<EventChannel<engine::EventArgs>> TargetAcquired;
    std::shared_ptr<EventChannel<TargetChangedArgs>> TargetChanged;
    std::shared_ptr<EventChannel<engine::EventArgs>> TargetLost;

    int32_t TargetDistanceMode = kFromActor;
    int32_t SecondaryDistanceMode = kFromActor;
    /// Every perceived object, in the order first reported.
    engine::Dictionary<engine::Ref<engine::GameObject>, std::shared_ptr<KnownTarget>> Known;
    /// Forgets waiting for their source's memory to run out.
    std::vector<std::pair<std::shared_ptr<KnownTarget>, std::shared_ptr<SensorSettings>>> PendingForgets;

    /// The current slots (a destroyed object tests as none).
    const engine::Ref<engine::GameObject>& Target() const { return target_; }
    const engine::Ref<engine::GameObject>& SecondaryTarget() const { return secondaryTarget_; }
    void SetTarget(const engine::Ref<engine::GameObject>& value);
    void SetSecondaryTarget(const engine::Ref<engine::GameObject>& value);

    /// Records a report of target by source; keepStamp leaves a known source's stamp alone.
    void Notice(const engine::Ref<engine::GameObject>& target, const std::shared_ptr<SensorSettings>& source,
                bool keepStamp);
    /// Withdraws a report; a null source forgets the object outright.
    void Forget(const engine::Ref<engine::GameObject>& target, const std::shared_ptr<SensorSettings>& source);
    bool IsKnown(const engine::Ref<engine::GameObject>& target) const { return Known.ContainsKey(target); }
    bool IsKnownBy(const engine::Ref<engine::GameObject>& target, const std::shared_ptr<SensorSettings>& source) const;

    void OnCreated() override;
    /// Runs due forgets, then selects both slots.
    void OnFixedUpdate() override;
    /// Game event 100: a notice or forget meant for actors. Extra, when set, is a
    /// std::vector of Ref<GameObject> held by shared_ptr naming the actors that react.
    void OnSenseEvent(const engine::Box& sender, const std::shared_ptr<InteractionEventArgs>& args);

private:
    /// Distances of the candidate being scored; NaN until measured.
    struct DistanceCache {
        float fromActor, fromTarget, fromSecondary, fromPlayer;
    };

    /// A position distances are measured from, read at most once per selection.
    struct ReferencePoint {
        bool read = false;
        bool present = false;
        engine::Vector3 position;
    };

    float GetSqrDistance(const engine::Vector3& candidate, int32_t mode, int32_t slot, DistanceCache& cache);
    void SetSlot(engine::Ref<engine::GameObject>& slot, int32_t kind, const engine::Ref<engine::GameObject>& value);
    void RunDueForgets();

    engine::Ref<engine::GameObject> target_;
    engine::Ref<engine::GameObject> secondaryTarget_;
    std::vector<engine::Ref<engine::GameObject>> dropped_;
    ReferencePoint actor_, player_, fromTarget_, fromSecondary_;
};

} // namespace skarvel
