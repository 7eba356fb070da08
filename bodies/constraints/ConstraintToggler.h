#pragma once
// Freezes a freshly made body completely for its first fixed steps, so that it settles
// where it was placed before its own constraints apply again.

#include <cstdint>

#include "actors/components/ActorComponent.h"
#include "engine/physics/Rigidbody.h"

namespace skarvel {

class ConstraintToggler : public ActorBehaviour {
public:
    /// Fixed steps to wait after initialisation.
    int32_t Steps = 4;

    void Awake() override;
    void Initialize() override;

    /// The constraints to restore; all axes means nothing is saved.
    int32_t SavedConstraints() const { return savedConstraints_; }

private:
    engine::Routine RestoreLater();

    int32_t savedConstraints_ = 126;
    engine::Ref<engine::Rigidbody> body_;
};

} // namespace skarvel
