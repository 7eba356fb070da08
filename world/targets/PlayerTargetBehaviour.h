#pragma once
// The base of scripted level creatures that aim at something: an explicit target, a
// secondary one, else the player. It notes the player's death and the level exit
// request, and calls its hooks for them only while it runs.

#include <memory>

#include "engine/lang/EventArgs.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"

namespace skarvel {

class PlayerTargetBehaviour : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> Target;
    engine::Ref<engine::Transform> SecondaryTarget;
    /// Stands in for the player object's transform.
    engine::Ref<engine::Transform> PlayerOverride;
    bool FirstEventSeen = false;
    bool SecondEventSeen = false;

    bool HasTarget() const { return static_cast<bool>(Target) || HasPlayer(); }
    bool HasPlayer() const;
    /// Target, else SecondaryTarget, else the player's transform; null when none lives.
    engine::Ref<engine::Transform> GetTarget() const;
    /// PlayerOverride, else the player object's transform, else null.
    engine::Ref<engine::Transform> GetPlayerTransform() const;

    void set_Target(const engine::Ref<engine::Transform>& target) { Target = target; }
    void set_PlayerOverride(const engine::Ref<engine::Transform>& player) { PlayerOverride = player; }
    bool get_FirstEventSeen() const { return FirstEventSeen; }
    bool get_SecondEventSeen() const { return SecondEventSeen; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnFirstEvent() {}
    virtual void OnSecondEvent() {}
    /// Whether the creature is busy with something of its own; never in the base.
    virtual bool IsEngaged() const { return false; }

private:
    void Subscribe(bool add);
    void OnPlayerDied(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
    void OnExitRequested(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
};

} // namespace skarvel
