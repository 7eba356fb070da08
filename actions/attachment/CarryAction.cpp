/*
 * Runs a pick-up, carry and throw as one coroutine on a single request. After the turn, the pickup
 * delay and the attach it checks again that the target can still be reached or is still held, and
 * stops if not. The attach is made pending first and placed after a fixed update. Throw empties
 * the slot before it gives the object its velocity, while End drops the locks and hands a target
 * that is still carried after a failure to the throw command.
 */
#include "actions/attachment/CarryAction.h"

#include <cmath>
#include <string>

#include "actions/ActionTexts.h"
#include "actions/CommandWords.h"
#include "actions/attachment/AttachmentModule.h"
#include "actions/base/ActionRequestCast.h"
#include "actions/targets/TargetRequest.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/locks/LockNames.h"
#include "actors/locks/LockRegistry.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/animation/AnimationController.h"
#include "core/log/Log.h"
#include "core/physics/CollisionIgnore.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/routine/WaitForFixedUpdate.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::GameObject;
using engine::Ref;
using engine::Time;
using engine::Vector3;

namespace {

// Requests and releases must name the same keys, so both sides read these two constants.
const std::string kFirstKey(LockNames::At(CommandWords::CarryLockFirst));
const std::string kSecondKey(LockNames::At(CommandWords::CarryLockSecond));

// Only a full freeze counts; a partly constrained body does not pause the hold. A missing body
// counts as not frozen.
bool AllFrozen(const Ref<engine::Rigidbody>& body) {
    return body && body->constraints() == engine::RigidbodyConstraints::FreezeAll;
}

} // namespace

CarryAction::CarryAction() {
    set_Name(CommandWords::PickUp);
    RequestType = &engine::TypeInfo::Of<TargetRequest>();
}

// With a null request this is a plain query, as CanExecute uses it; with a request, failure also
// cancels it. It requires a free slot, so it fits only before Attach. After that, CanHold is the
// check to use.
bool CarryAction::InRange(const Ref<GameObject>& target, const std::shared_ptr<Request>& request) {
    const bool inRange = Attachments && Attachments->IsWithinReach(target, Slot, Range);
    if (!inRange && request) Cancel(request);
    return inRange;
}

// Compares the real object in the slot, not its proxy. A slot that was released, detached or given
// another object during a wait fails here.
bool CarryAction::CanHold(const Ref<GameObject>& target, const std::shared_ptr<Request>& request) {
    const bool holds = Attachments && !Attachments->IsSlotFree(Slot) && target && Attachments->GetObject(Slot) == target;
    if (!holds && request) Cancel(request);
    return holds;
}

bool CarryAction::CanExecute(const std::shared_ptr<Request>& request) {
    const auto target = CastRequest<TargetRequest>(request).GetTarget();
    return target && InRange(target, nullptr);
}

void CarryAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    StartActionRoutine(CarryRoutine(request));
}

// The request is taken by value so that the coroutine frame keeps it alive across the waits; the
// targetRequest reference relies on this.
engine::Routine CarryAction::CarryRoutine(std::shared_ptr<Request> request) {
    auto& targetRequest = CastRequest<TargetRequest>(request);
    float remaining = 0.0f;
    // Chosen once, before the turn, so later movement of the target does not change the carry
    // side. With FixedDirection and a Direction.x of -0.5 this is (-1, 0, 0).
    Vector3 dir = FixedDirection ? Vector3::right() * engine::Mathf::Sign(Direction.x)
                                 : Orientation->GetDirection(targetRequest);
    if (TurnFirst) {
        std::vector<engine::Box> turnArgs;
        turnArgs.push_back(engine::Box(targetRequest.GetTarget()));
        turnArgs.push_back(engine::Box(int32_t{1}));
        co_yield Actor()->RunCommandRoutine(CommandWords::Turn, std::move(turnArgs));
        // The target may have moved or gone while the actor turned. A request that has already
        // ended is left alone, since InRange is then not called.
        if (!request->IsRunning() || !InRange(targetRequest.GetTarget(), request)) co_return;
    }

    if (Sounds) Sounds->PlayDescriptorSimple(*this, {CommandWords::SlotBaseTake});
    if (Animator) {
        request->Playback = Animator->PlayWithMode(Animation, true);
        // Measured before the pickup delay, which is why the delay and the hold time are
        // subtracted at the end. Without an animator it stays 0 and no final wait follows.
        remaining = Animator->GetRemainingTime(request->Playback, false);
    }
    if (Sounds) Sounds->PlayDescriptorPrefixed(CommandWords::SlotBaseTake, *this, {CommandWords::SlotBaseTake});
    if (PickupDelay > 0.0f) {
        co_yield engine::WaitForSeconds(PickupDelay);
        if (!request->IsRunning()) co_return;
    }
    if (!InRange(targetRequest.GetTarget(), request)) co_return;
    targetRequest.GetTarget()->SendMessage(CommandWords::PickedUpMessage, engine::Box(Actor()->gameObject()),
                                           engine::SendMessageOptions::DontRequireReceiver);
    // Receivers of the message run code of their own and may move or disable the target, so reach
    // is tested again before attaching.
    if (!InRange(targetRequest.GetTarget(), request)) co_return;

    // Locks are taken only when the carried object is the actor's secondary target. The second key
    // is added only if the actor does not yet face the carry side.
    const bool locked = Awareness && Locks && Awareness->SecondaryTarget() == targetRequest.GetTarget();
    if (locked) {
        Locks->Request(Name(), kFirstKey, false);
        if (Orientation->Facing() != ActorOrientation::HorizontalSide(dir))
            Locks->Request(Name(), kSecondKey, false, engine::Box(dir.x));
    }
    const auto proxy = Attachments->Attach(Slot, targetRequest.GetTarget(), true);
    co_yield engine::WaitForFixedUpdate();

    // This also catches a refused attach: the proxy is then null and the slot does not hold the
    // target, so Place is not reached.
    if (!CanHold(targetRequest.GetTarget(), request)) co_return;
    Attachments->Place(Slot, targetRequest.GetTarget(), proxy, Offset);
    std::vector<engine::Box> faceArgs;
    faceArgs.push_back(engine::Box(Direction * dir.x));
    faceArgs.push_back(engine::Box(int32_t{1}));
    Actor()->RunCommand(CommandWords::Turn, std::move(faceArgs));

    if (HoldTime > 0.0f) {
        const auto body = Actor()->GetComponent<engine::Rigidbody>();
        // Frozen time should not count as carrying time. With HoldTime 0.2 and a start at 10.0,
        // passes frozen for 0.1 in total during a live playback move the start to 10.1, so the
        // hold ends at 10.3.
        float holdStart = Time::time();
        float savedSpeed = 0.0f;
        for (;;) {
            const auto playback = request->Playback;
            if (playback && IsLive(playback->Current)) {
                const auto& state = playback->Current;
                if (AllFrozen(body)) {
                    // Saved only while the speed is not zero; otherwise the next frozen pass would
                    // overwrite the saved speed with 0.
                    if (state->speed() != 0.0f) {
                        savedSpeed = state->speed();
                        state->set_speed(0.0f);
                    }
                    holdStart += Time::deltaTime();
                } else if (state->speed() == 0.0f) {
                    state->set_speed(savedSpeed);
                }
            }
            // The freeze test also holds back the throw when the time is already up, until the
            // body can move again.
            if (holdStart + HoldTime <= Time::time() && !AllFrozen(body)) break;
            if (!request->IsRunning() || !CanHold(targetRequest.GetTarget(), request)) co_return;
            co_yield engine::WaitForFixedUpdate();
        }
    }

    Throw(request, dir, locked);
    // Lets the rest of the animation play out. With 1.0 remaining at the start, a delay of 0.2 and
    // a hold of 0.2, this waits 0.6; a result of zero or less completes at once.
    const float wait = remaining - PickupDelay - HoldTime;
    if (wait > 0.0f) co_yield engine::WaitForSeconds(wait);
    Complete(request);
}

void CarryAction::Throw(const std::shared_ptr<Request>& request, Vector3 dir, bool locked) {
    const FacingDirection side = ActorOrientation::HorizontalSide(dir);
    const FacingDirection facing = Orientation->Facing();
    // The actor's present facing wins over the planned direction, so the object leaves on the side
    // the actor looks to.
    if (side != facing) {
        LOG_WARN(engine::Box(Ref<CarryAction>(this)), ActionTexts::CarrySideMismatch, static_cast<int32_t>(side),
                 static_cast<int32_t>(facing));
        dir = ActorOrientation::Directions()[facing];
    }
    if (Sounds) Sounds->PlayDescriptorPrefixed(CommandWords::CarryThrowSoundPrefix, *this, {CommandWords::SlotBaseTake});
    // The follow routine may have released the slot already: then there is nothing to throw.
    const auto object = Attachments->IsSlotFree(Slot) ? Ref<GameObject>() : Attachments->Release(Slot);
    // Comes before the early return so that the locks are dropped even when the slot was already
    // empty.
    if (locked) ReleaseLocks();
    if (!object) return;
    const auto actorObject = Actor()->gameObject();
    // Set up before the object gets its velocity, because it starts out close to the actor and
    // could hit it at once.
    CollisionIgnore::IgnoreObjectsFor(actorObject, object, IgnoreTime);
    ActorOrientation::Spawn(engine::Box(Ref<CarryAction>(this)), object);
    if (ReleaseOffset != Vector3::zero()) object->transform()->set_position(Actor()->transform()->TransformPoint(ReleaseOffset));

    Vector3 t = Direction;
    // Only x is mirrored, so the height of the throw is kept: (1, 0.5, 0) thrown to the left
    // becomes (-1, 0.5, 0).
    if (!FixedDirection) t.x *= engine::Mathf::Sign(dir.x);
    // Aiming bends the direction instead of replacing it. Direction (1, 0, 0) with a target
    // straight above gives (1, 1, 0), a throw at 45 degrees.
    if (AimAtTarget && Awareness && Awareness->Target())
        t = t + (Awareness->Target()->transform()->position() - Actor()->transform()->position()).normalized();
    // AngleSpread is the largest deviation to either side in degrees, so 10 gives -10 to +10. The
    // factor converts to radians, and the result is flattened to z = 0.
    if (AngleSpread > 0.0f) {
        const float r = std::sqrt(t.x * t.x + t.y * t.y);
        const float a = std::atan2(t.y, t.x) + AngleSpread * 0.017453292f * engine::Random::Range(-1.0f, 1.0f);
        t = Vector3(r * std::cos(a), r * std::sin(a), 0.0f);
    }
    const float speed = ThrowSpeed + ThrowSpeedSpread * engine::Random::Range(-1.0f, 1.0f);
    const auto body = object->GetComponent<engine::Rigidbody>();
    if (!body) return;
    // The direction is normalised, so the length of Direction has no effect on speed. An impulse
    // of 85 on a mass of 10 gives a speed of 8.5.
    body->set_velocity(t.normalized() * speed / body->mass());
    if (Spin != 0.0f || SpinSpread != 0.0f) {
        // Mirrors the spin with the throw: the default Spin of 40 becomes -40 to the right and 40
        // otherwise. The random part is added without regard to side.
        const float s = t.x > 0.0f ? -1.0f : 1.0f;
        body->AddTorque(Vector3::forward() * (s * Spin + SpinSpread * engine::Random::Range(-1.0f, 1.0f)),
                        engine::ForceMode::Impulse);
    }
    (void)request;
}

// Called from Throw and again from End, and also when no lock was requested, so it must stay
// harmless to repeat.
void CarryAction::ReleaseLocks() {
    if (!Locks) return;
    Locks->Release(Name(), kFirstKey);
    Locks->Release(Name(), kSecondKey);
}

void CarryAction::End(const std::shared_ptr<Request>& request, bool succeeded) {
    ActorAction::End(request, succeeded);
    ReleaseLocks();
    if (Animator) Animator->Stop(request->Playback);
    if (succeeded || !Attachments) return;
    const auto* targetRequest = dynamic_cast<const TargetRequest*>(request.get());
    if (!targetRequest) return;
    const auto target = targetRequest->GetTarget();
    // After a throw the slot no longer yields the target, so it is not thrown twice. The null test
    // matters because a missing target would otherwise match an empty slot.
    if (!target || Attachments->GetObject(Slot) != target) return;
    // The routine attached the object as pending and does not confirm it itself, so that state is
    // ended before the throw command takes over.
    Attachments->Confirm(Slot, target);
    Actor()->RunSubCommand(CommandWords::Throw, request, std::vector<engine::Box>{engine::Box(Slot)});
}

} // namespace skarvel

// Orientation must be injected, since the routine uses it without a null test; Sounds, Animator,
// Awareness and Locks are tested where they are used and may be absent.
ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<CarryAction>("skarvel.CarryAction")
        .Base<ActorAction>()
        .Field("Range", &CarryAction::Range)
        .Field("TurnFirst", &CarryAction::TurnFirst)
        .Field("PickupDelay", &CarryAction::PickupDelay)
        .Field("HoldTime", &CarryAction::HoldTime)
        .Field("Offset", &CarryAction::Offset)
        .Field("Slot", &CarryAction::Slot)
        .Field("ReleaseOffset", &CarryAction::ReleaseOffset)
        .Field("AimAtTarget", &CarryAction::AimAtTarget)
        .Field("Direction", &CarryAction::Direction)
        .Field("AngleSpread", &CarryAction::AngleSpread)
        .Field("FixedDirection", &CarryAction::FixedDirection)
        .Field("ThrowSpeed", &CarryAction::ThrowSpeed)
        .Field("ThrowSpeedSpread", &CarryAction::ThrowSpeedSpread)
        .Field("Spin", &CarryAction::Spin)
        .Field("SpinSpread", &CarryAction::SpinSpread)
        .Field("Animation", &CarryAction::Animation)
        .Field("IgnoreTime", &CarryAction::IgnoreTime)
        .Field("Attachments", &CarryAction::Attachments, inject)
        .Field("Animator", &CarryAction::Animator, inject)
        .Field("Orientation", &CarryAction::Orientation, inject)
        .Field("Awareness", &CarryAction::Awareness, inject)
        .Field("Sounds", &CarryAction::Sounds, inject)
        .Field("Locks", &CarryAction::Locks, inject);
}
