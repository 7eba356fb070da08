#pragma once
// Breaks objects apart when any actor enters (or, with OnLeave, leaves) the listed
// states; an actor's first state and, if asked, the player's changes do not count.

#include <memory>
#include <string>
#include <vector>

#include "bodies/attachment/BreakApart.h"
#include "engine/scene/MonoBehaviour.h"
#include "framework/events/ValueEventArgs.h"

namespace skarvel {

class ActorRoot;

class StateBreakTrigger : public engine::MonoBehaviour {
public:
    std::vector<std::string> States;
    bool IgnorePlayer = false;
    /// Found at start.
    engine::Ref<ActorRoot> PlayerActor;
    bool OnLeave = false;
    BreakApart Break;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe(bool add);
    void OnStateChanged(const engine::Box& sender, const std::shared_ptr<ValueEventArgs>& args);
};

} // namespace skarvel
