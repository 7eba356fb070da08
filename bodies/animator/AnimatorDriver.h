#pragma once
// Feeds a state-machine animator: the body's speed every frame, and for each command
// the actor runs, a bool parameter named after its word (or its handler's class) that
// is true while the command runs. Overlapping commands of one word share the bool, so
// the first to finish clears it.

#include <memory>
#include <optional>
#include <string>

#include "actors/events/CommandStartedArgs.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class ActorEventBus;
class ActorRoot;

class AnimatorDriver : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody> body;

    static constexpr float kSpeedDampTime = 0.1f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnCommandStarted(const engine::Box& sender, const std::shared_ptr<CommandStartedArgs>& args);

private:
    void Subscribe();
    void Listen(bool on);
    /// The hash of a bool parameter of that name, or none.
    std::optional<int32_t> BoolParameter(const std::string& name) const;

    engine::Ref<ActorRoot> actor_;
    std::shared_ptr<ActorEventBus> events_;
};

} // namespace skarvel
