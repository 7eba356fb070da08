#pragma once
// Sits on a falling container with a trigger zone inside it. While the container
// falls it hits the creatures inside; the player and landing-hit bodies only in the
// last moment before it lands; loose props become kinematic parts of it.

#include <array>
#include <cstdint>
#include <memory>

#include "core/physics/PhysicsEventArgs.h"
#include "engine/collections/HashSet.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class PhysicsEvents;

class AbsorbZone : public engine::MonoBehaviour {
public:
    enum : int32_t { kResting = 0, kFalling = 1, kLanding = 2, kLanded = 3 };
    /// What a caught creature is sent.
    static constexpr int32_t kCaptureCode = 0x200206C;
    /// The container falls once it moves down this fast, and has landed once it is slower again.
    static constexpr float kFallSpeed = 5.0f;
    /// The player passes the shell this long after its hit.
    static constexpr float kPlayerPassTime = 5.0f;
    /// The probe ignores this layer.
    static constexpr int32_t kProbeSkippedLayer = 2;

    /// The trigger inside the container, on a child object; required.
    engine::Ref<engine::Collider> Zone;
    /// The container's own solid collider.
    engine::Ref<engine::Collider> Shell;
    int32_t State = kResting;
    /// The zone's distance above the pivot plus its full height.
    float Height = 0.0f;
    float LandingFraction = 0.6f;
    /// Bodies absorbed so far, and pass-through bodies already let through the shell.
    engine::HashSet<engine::Ref<engine::GameObject>> Absorbed;
    engine::HashSet<engine::Ref<engine::GameObject>> PassedThrough;

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void UpdateState();
    void HandleStay(const engine::Box& sender, const std::shared_ptr<PhysicsEventArgs>& args);

private:
    void Absorb(const engine::Ref<engine::Rigidbody>& body);
    void Send(const engine::Ref<engine::GameObject>& target);
    /// The ground hit nearest the top of the probe that is not a body; null collider when none.
    const engine::RaycastHit* FindGround();
    void OnZoneExit(const engine::Box& sender, const std::shared_ptr<PhysicsEventArgs>& args);
    static engine::Routine ClearChildrenNextFrame(engine::Ref<engine::GameObject> object);

    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<PhysicsEvents> zoneEvents_;
    std::array<engine::RaycastHit, 16> hits_{};
};

} // namespace skarvel
