/*
 * Stages a fall and narrates it from state polled once a frame. Start finds the balance
 * controller, requests the tumble lock and sets the release time. The first Update then knocks the
 * body over, and later ones compare the controller's values with the last ones seen, release the
 * lock when its time comes and finally report the stance once. The flags make the knock, the
 * release and the report happen a single time each.
 */
#include "app/demo/Tumbler.h"

#include "actors/locks/LockNames.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "bodies/balance/BodyReference.h"
#include "bodies/ground/GroundContactModule.h"
#include "bodies/walk/WalkAnimator.h"
#include "bodies/BodyTexts.h"
#include "core/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::Ref;

namespace {

// Request and Release both build their key here, so the two calls name the same lock.
std::string TumbleKey() { return std::string(LockNames::At(BodyTexts::TumbleLock)); }

} // namespace

void Tumbler::Start() {
    ActorBehaviour::Start();
    balance_ = Actor()->GetComponent<BalanceController>();
    // Without a balance controller Update returns at once, so nothing is knocked over or reported.
    if (!balance_ || !Locks) return;
    Locks->Request(name(), TumbleKey(), false);
    held_ = true;
    releaseTime_ = engine::Time::time() + HoldSeconds;
    // Takes the present value as already seen, so that only a change after this point is logged as
    // a kick.
    lastKick_ = balance_->LastKickTime;
}

void Tumbler::Knock() {
    // Set before the body is looked up, so an actor without a Rigidbody is tried once and not on
    // every frame.
    knocked_ = true;
    const auto body = Actor()->GetComponent<engine::Rigidbody>();
    if (!body) return;
    // Thrown onto its back, so the struggle shows every step: settle, kicks, righting, recovery.
    const auto rotation =
        engine::Quaternion::AngleAxis(180.0f, engine::Vector3::forward()) * Actor()->transform()->rotation();
    // The half turn is multiplied on the left, so it goes about the world's forward axis,
    // whichever way the actor faces.
    body->set_rotation(rotation);
    body->AddForce(Impulse, engine::ForceMode::Impulse);
    body->AddTorque(Torque, engine::ForceMode::Impulse);
    LOG_INFO(Ref<Tumbler>(this), "{0} is knocked over at {1:F2} s", Actor()->name(), engine::Time::time());
}

void Tumbler::Update() {
    if (!balance_) return;
    // A frame after the lock was taken: the body is free to turn by then.
    if (!knocked_) Knock();
    const float now = engine::Time::time();
    // Any change of the stored time counts as a new kick. The logged time is this frame's, not the
    // kick's own.
    if (balance_->LastKickTime != lastKick_) {
        lastKick_ = balance_->LastKickTime;
        LOG_INFO(Ref<Tumbler>(this), "{0} kicks at {1:F2} s", Actor()->name(), now);
    }
    // Both changes of the flag are stored but only the change to true is logged, so a second
    // recovery is announced again.
    if (balance_->Recovering != recovering_) {
        recovering_ = balance_->Recovering;
        if (recovering_) LOG_INFO(Ref<Tumbler>(this), "{0} recovers at {1:F2} s", Actor()->name(), now);
    }
    // With the defaults and a start at 1 s, the lock goes at the first frame from 7 s on and the
    // report follows from 9 s on.
    if (held_ && now >= releaseTime_) {
        held_ = false;
        Locks->Release(name(), TumbleKey());
        LOG_INFO(Ref<Tumbler>(this), "{0} is let go at {1:F2} s", Actor()->name(), now);
    }
    if (!held_ && !reported_ && now >= releaseTime_ + ReportDelay) {
        reported_ = true;
        Report(now);
    }
}

void Tumbler::Report(float now) {
    const auto reference = Actor()->GetComponentInChildren<BodyReference>();
    // A missing reference counts as fully overturned, so the report says "not upright" rather than
    // failing.
    const float tilt = reference ? engine::Vector3::Angle(reference->transform()->up(), engine::Vector3::up()) : 180.0f;
    const auto ground = Actor()->GetModule<GroundContactModule>();
    const auto below = ground && ground->IsGrounded() && ground->GroundObject ? ground->GroundObject->name()
                                                                               : std::string("nothing");
    const auto walker = Actor()->GetComponent<WalkAnimator>();
    const char* pace = !walker ? "without legs" : walker->idle ? "idle" : "walking";
    // The verdict uses the unrounded tilt: 9.6 degrees prints as 10 and is still "upright".
    LOG_INFO(Ref<Tumbler>(this), "{0} at {1:F2} s: {2} (tilt {3:F0} degrees), standing on {4}, {5}", Actor()->name(),
             now, tilt < 10.0f ? "upright" : "not upright", tilt, below, pace);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::Tumbler;
    engine::Registration::Class<Tumbler>("skarvel.Tumbler")
        .Base<skarvel::ActorBehaviour>()
        .Field("HoldSeconds", &Tumbler::HoldSeconds)
        .Field("ReportDelay", &Tumbler::ReportDelay)
        .Field("Impulse", &Tumbler::Impulse)
        .Field("Torque", &Tumbler::Torque)
        .Field("Locks", &Tumbler::Locks, {.attributes = skarvel::InjectAttribute::Mark()});
}
