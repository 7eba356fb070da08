#pragma once
// The actor's ground state: grounded or not (a level zone may override it), on
// what, on which surface, at which angle, and since when. It changes only through
// the actor's ground events, the launch event and SetOverride.

#include <memory>
#include <optional>
#include <string>

#include "actors/events/SurfaceContactArgs.h"
#include "actors/modules/ActorModule.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "framework/events/EventChannel.h"

namespace skarvel {

class GroundContactModule : public ActorModule {
public:
    bool grounded = false;
    std::optional<bool> groundedOverride;
    bool inContact = false;
    std::string SurfaceName;
    engine::Ref<engine::GameObject> GroundObject;
    int32_t ContactCount = 0;
    /// Degrees between the last accepted contact normal and up, in the x-y plane.
    float GroundAngle = 0.0f;
    engine::Vector2 GroundNormal;
    /// Actor events 0 and 1.
    std::shared_ptr<EventChannel<SurfaceContactArgs>> Grounded;
    std::shared_ptr<EventChannel<engine::EventArgs>> Ungrounded;
    float leftGroundTime = 0.0f;
    float touchedGroundTime = 0.0f;
    float launchTime = 0.0f;
    bool launched = false;

    GroundContactModule();

    bool IsGrounded() const { return groundedOverride ? *groundedOverride : grounded; }
    /// Grounded, or left the ground less than grace ago without a launch.
    bool WasGroundedWithin(float grace) const;
    /// 0: always; 1: grounded within 0.05 s; any other: not that.
    bool MatchesGroundMode(int32_t mode) const;
    bool TimeSinceLaunchAtLeast(bool alsoLanding, float seconds) const;
    /// Replaces the measured state while it has a value; a change raises grounded or left-ground.
    void SetOverride(const engine::Ref<engine::GameObject>& groundObject, std::optional<bool> value);
    /// The actor's body velocity less the ground body's.
    engine::Vector3 GetRelativeVelocity() const;

    /// The other names callers use for the angle and normal.
    float ContactSpeed() const { return GroundAngle; }
    void set_GroundAngle(float value) { GroundAngle = value; }
    const engine::Vector2& ContactVector() const { return GroundNormal; }
    void set_GroundNormal(const engine::Vector2& value) { GroundNormal = value; }

    /// The object's surface name, or the default one.
    static std::string GetSurfaceName(const engine::Ref<engine::GameObject>& object);

    void OnCreated() override;

private:
    void OnGrounded(const engine::Box& sender, const std::shared_ptr<SurfaceContactArgs>& args);
    void OnUngrounded(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
    void OnGroundChanged(const engine::Box& sender, const std::shared_ptr<SurfaceContactArgs>& args);
    void OnLaunched(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
    engine::Routine RegroundAfterLaunch(float leftAt);
};

} // namespace skarvel
