#pragma once
// Turns its own transform (a head, a turret) towards the actor's SecondaryTarget,
// limited in angle and speed, unless the actor holds one of three locks.

#include <array>
#include <memory>
#include <string_view>

#include "actors/components/ActorComponent.h"
#include "actors/locks/LockChangedEventArgs.h"
#include "actors/locks/LockNames.h"
#include "core/math/Angle.h"
#include "engine/math/Vector3.h"

namespace skarvel {

class LockRegistry;
class TargetAwareness;

class TargetTurner : public ActorComponent {
public:
    TargetTurner() = default;

    /// The locks that hold the turner; the first is the play-animation's first key, the third the carry's first.
    static constexpr std::array<std::string_view, 3> LockKeys = {LockNames::At(1), LockNames::At(2), LockNames::At(3)};

    /// None of the three locks is held.
    bool CanTurn = true;
    /// Turn by one Euler angle in the parent's plane instead of a free rotation.
    bool Planar = false;
    /// Degrees per second; +infinity turns at once.
    float MaxTurnSpeed = 500.0f;
    /// Largest deviation from the actor's forward direction in free mode; 180 or more is no limit.
    float MaxAngle = 180.0f;
    engine::Vector3 InitialEuler;
    /// The planar angle last applied.
    Angle CurrentAngle = Angle::FromDegrees(0.0f);
    /// Injected.
    std::shared_ptr<TargetAwareness> Awareness;
    std::shared_ptr<LockRegistry> Locks;

    void Initialize() override;
    void OnEnable() override;
    void SetListening(bool on) override;
    void Update() override;
    void OnLockChanged(const engine::Box& sender, const std::shared_ptr<LockChangedEventArgs>& args);
    void RefreshLocks();
    void TurnPlanar();
    void TurnFree();
};

} // namespace skarvel
