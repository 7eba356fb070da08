#pragma once
// A demo actor's cue to leave its platform: after a delay it asks to drop through and
// hops, so that landing back makes the new contact the drop needs. It says in the log
// whenever the actor's ground object changes, and which clip its model plays then.

#include <memory>

#include "actors/components/ActorComponent.h"
#include "bodies/ground/GroundContactModule.h"
#include "engine/animation/Animation.h"

namespace skarvel {

class Dropper : public ActorBehaviour {
public:
    /// Seconds after the scene loads before the drop request.
    float delay = 1.0f;
    /// Upward speed of the hop that goes with the request.
    float hopSpeed = 2.0f;
    /// The model whose playing clip the log names.
    engine::Ref<engine::Animation> model;
    /// Injected by the actor.
    std::shared_ptr<GroundContactModule> Ground;

    void FixedUpdate() override;

private:
    void AskToDrop();
    void ReportGround();

    bool asked_ = false;
    bool reported_ = false;
    engine::Ref<engine::GameObject> lastGround_;
};

} // namespace skarvel
