#pragma once
// The balance demo's script: at start it takes the creature's tumble lock and throws the
// body onto its back with an impulse, lets the lock go after a while, and says when the
// creature kicks, starts to recover and is let go, and at last how it stands.

#include <memory>

#include "actors/components/ActorComponent.h"
#include "actors/locks/LockRegistry.h"
#include "bodies/balance/BalanceController.h"
#include "engine/math/Vector3.h"

namespace skarvel {

class Tumbler : public ActorBehaviour {
public:
    /// Seconds the tumble lock is held from the start.
    float HoldSeconds = 6.0f;
    /// Seconds after letting go at which it says how the creature stands.
    float ReportDelay = 2.0f;
    engine::Vector3 Impulse{0.0f, 30.0f, 0.0f};
    engine::Vector3 Torque;
    /// Injected by the actor.
    std::shared_ptr<LockRegistry> Locks;

    void Start() override;
    void Update() override;

private:
    void Knock();
    void Report(float now);

    engine::Ref<BalanceController> balance_;
    float releaseTime_ = 0.0f;
    float lastKick_ = 0.0f;
    bool held_ = false;
    bool knocked_ = false;
    bool reported_ = false;
    bool recovering_ = false;
};

} // namespace skarvel
