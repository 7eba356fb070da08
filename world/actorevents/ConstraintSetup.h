#pragma once
// Frees the actor's rotation about x on the first relayed engine message and, once the
// second one has armed it, restores the constraints and the pose when it next lands.

#include <memory>

#include "actors/components/ActorComponent.h"
#include "engine/lang/EventArgs.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace skarvel {

class ActorOrientation;

class ConstraintSetup : public ActorBehaviour {
public:
    bool Saved = false;
    engine::RigidbodyConstraints SavedConstraints = engine::RigidbodyConstraints::None;
    engine::Vector3 SavedEuler;
    /// Injected.
    std::shared_ptr<ActorOrientation> Orientation;

    void SetListening(bool on) override;
    void OnFreed(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
    void OnArmed(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
    void OnLanded(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
};

} // namespace skarvel
