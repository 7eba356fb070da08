#pragma once
// Enables Target while the actor that changed state last is in one of the listed
// states, and disables it otherwise; the player's own changes can be left out.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/MonoBehaviour.h"
#include "framework/events/ValueEventArgs.h"

namespace skarvel {

class ActorRoot;

class EventComponentEnabler : public engine::MonoBehaviour {
public:
    std::vector<std::string> States;
    bool IgnorePlayer = false;
    /// Found at start.
    engine::Ref<ActorRoot> PlayerActor;
    engine::Ref<engine::Behaviour> Target;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe(bool add);
    void OnStateChanged(const engine::Box& sender, const std::shared_ptr<ValueEventArgs>& args);
};

} // namespace skarvel
