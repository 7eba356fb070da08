/*
 * Awake saves the parent body's constraints and freezes all its axes. Initialize then starts
 * RestoreLater, which puts the saved value back after the wait. Both share savedConstraints_,
 * where kAllAxes means there is nothing to restore.
 */
#include "bodies/constraints/ConstraintToggler.h"

#include "bodies/constraints/ConstraintLockModule.h"
#include "engine/reflection/Registration.h"
#include "engine/routine/WaitForFixedUpdate.h"

namespace skarvel {

using engine::RigidbodyConstraints;

void ConstraintToggler::Awake() {
    ActorBehaviour::Awake();
    body_ = GetComponentInParent<engine::Rigidbody>();
    if (!body_) return;
    const auto constraints = static_cast<int32_t>(body_->constraints());
    // A body already frozen on all axes is left alone, since saving that value would read as
    // nothing saved.
    if (constraints == ConstraintLockModule::kAllAxes) return;
    savedConstraints_ = constraints;
    body_->set_constraints(static_cast<RigidbodyConstraints>(ConstraintLockModule::kAllAxes));
}

void ConstraintToggler::Initialize() {
    ActorBehaviour::Initialize();
    if (body_ && savedConstraints_ != ConstraintLockModule::kAllAxes) StartCoroutine(RestoreLater());
}

engine::Routine ConstraintToggler::RestoreLater() {
    // Zero or fewer Steps skip the wait altogether.
    for (int32_t step = 0; step < Steps; ++step) co_yield engine::WaitForFixedUpdate();
    if (body_) body_->set_constraints(static_cast<RigidbodyConstraints>(savedConstraints_));
    // Marks the restore as done, so another Initialize starts no second one.
    savedConstraints_ = ConstraintLockModule::kAllAxes;
    body_ = {};
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ConstraintToggler;
    engine::Registration::Class<ConstraintToggler>("skarvel.ConstraintToggler")
        .Base<skarvel::ActorBehaviour>()
        .Field("Steps", &ConstraintToggler::Steps);
}
