#pragma once
// A soft prop with a spherical trigger: a body dropping in is held and pushed back for
// a moment while the sibling visual squashes towards it, then launched out at least
// as fast as it came. The player counts as grounded on it with its jump suspended, and
// gets a boost when the jump control was held just before the launch.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/collections/Dictionary.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/MonoBehaviour.h"
#include "framework/messages/IMessageHandler.h"
#include "world/squisher/SquishProfile.h"
#include "world/squisher/SquisherInfo.h"

namespace skarvel {

class Squisher : public engine::MonoBehaviour, public IMessageHandler {
public:
    /// The player's suspended handler comes back this long after it left, unless the
    /// handler has a launch interval of its own.
    static constexpr float kResumeDelay = 0.1f;

    std::vector<std::shared_ptr<SquishProfile>> Profiles;
    float SquishTime = 0.2f;
    float RelaunchInterval = 1.0f;
    float BoostFactor = 1.2f;
    float BoostWindow = 0.3f;
    float PlayerUpBias = 1.0f;
    float SquishForce = 150.0f;
    float Damping = 1.0f;
    engine::Ref<engine::GameObject> PokeEffect;
    float SquashBase = 0.1f;
    float SquashFactor = 0.5f;

    /// The bodies inside now; dead keys are released on the next frame or step.
    engine::Dictionary<engine::Ref<engine::Rigidbody>, SquisherInfo> Tracked;
    /// The body the visual squashes towards: the one that entered last.
    engine::Ref<engine::Rigidbody> Current;
    engine::Ref<engine::Transform> Visual;
    engine::Ref<engine::Transform> VisualChild;
    float Radius = 4.0f;
    /// When the jump control was last seen held.
    float BoostTime = 0.0f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override;
    void OnTriggerExit(const engine::Ref<engine::Collider>& other) override;

    void HandleEnter(const engine::Ref<engine::Collider>& collider);
    void HandleExit(const engine::Ref<engine::Collider>& collider);
    void Step();
    void UpdateVisual();
    /// Pokes the prop on any code but a signal; always answers 0.
    int32_t HandleMessage(const engine::Box& sender, int32_t code) override;
    void Poke();
    void Launch(const engine::Ref<engine::Rigidbody>& body);
    /// Drops the body's record; a player's ground override ends now and its handler comes back after the delay.
    void Release(const engine::Ref<engine::Rigidbody>& body);
    bool IsHeld(const engine::Ref<engine::Rigidbody>& body) const;

private:
    struct PendingResume {
        engine::Ref<ActorAction> Handler;
        float Due = 0.0f;
    };

    void SuspendJump(SquisherInfo& info, const engine::Ref<engine::Rigidbody>& body);
    void EndOverride(const SquisherInfo& info);
    void ResumeDue(bool all);
    /// Every record dropped at once, its override and handler restored now.
    void DropAll();
    void ReleaseStale();
    void PickCurrent();

    std::vector<PendingResume> resumes_;
    /// Reused key copy for the loops that release while they walk.
    std::vector<engine::Ref<engine::Rigidbody>> keys_;
};

} // namespace skarvel
