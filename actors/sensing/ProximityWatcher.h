#pragma once
// Turns a standing proximity query into perception and commands: a hit that passes the
// direction and speed tests is tracked, noticed and announced; a tracked object that
// leaves or fails the tests is forgotten and announced; while objects are tracked a
// third command repeats at an interval.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "actors/components/ActorComponent.h"
#include "actors/orientation/RangeShape.h"
#include "actors/sensing/NearObject.h"
#include "framework/camera/SensorSettings.h"

namespace skarvel {

class ActorOrientation;
class ProximitySensor;
class TargetAwareness;

class ProximityWatcher : public ActorBehaviour {
public:
    /// Tags or object-group names.
    std::string TagList;
    /// The query's radius and the range of the two directional tests.
    float Radius = 0.0f;
    /// The directional test from the actor, and the one from the hit.
    std::shared_ptr<skarvel::RangeShape> RangeShape = std::make_shared<skarvel::RangeShape>();
    std::shared_ptr<skarvel::RangeShape> ReverseShape = std::make_shared<skarvel::RangeShape>();
    /// A new hit whose body moves slower is not tracked.
    float MinSpeed = 0.0f;
    /// A hit with a body must be crossing over the actor.
    bool RequireApproach = false;
    /// Empty means none.
    std::string NoticeCommand;
    std::string RepeatCommand;
    std::string ForgetCommand;
    float RepeatInterval = 0.0f;
    /// 0 disables the distance condition of the repeat command.
    float RepeatMinDistance = 0.0f;
    std::shared_ptr<SensorSettings> Sensor = std::make_shared<SensorSettings>();
    std::vector<engine::Ref<engine::Transform>> Tracked;
    float LastRepeatTime = 0.0f;
    /// Injected.
    std::shared_ptr<ProximitySensor> Sensing;
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<TargetAwareness> Awareness;

    void Initialize() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// The query's callback.
    void OnHits(std::span<const NearObject> hits);
    bool IsValidHit(const NearObject& hit) const;

private:
    void Register();
    void Drop(const engine::Ref<engine::Transform>& tracked);
    void RunCommand(const std::string& command, const engine::Ref<engine::GameObject>& object);
    ProximityCallback Callback();

    bool registered_ = false;
    // The tracked list as a scan began, which dropping changes; kept so a scan allocates nothing.
    std::vector<engine::Ref<engine::Transform>> scanTracked_;
};

} // namespace skarvel
