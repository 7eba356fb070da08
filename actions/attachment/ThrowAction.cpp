/*
 * Takes the object held in a slot off the actor and launches it as a physics body. CanExecute
 * settles which slot is meant and writes it into the request, where Execute, CanStart and
 * ThrowRoutine read it later. The routine detaches the carried copy, moves it, releases the real
 * object, pushes it and completes the request, then runs on until the object is clear. The pairs
 * ignored meanwhile sit in ignoring_, so that OnDisable and OnDestroy can restore what the routine
 * has not.
 */
#include "actions/attachment/ThrowAction.h"

#include <cmath>

#include "actions/ActionTexts.h"
#include "actions/CommandWords.h"
#include "actions/attachment/AttachmentModule.h"
#include "actions/attachment/SlotRequest.h"
#include "actions/base/ActionRequestCast.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/animation/AnimationController.h"
#include "core/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/routine/WaitForFixedUpdate.h"
#include "tween/host/Tweens.h"
#include "tween/property/PropertyNames.h"

namespace skarvel {

using engine::Ref;
using engine::Vector3;

ThrowAction::ThrowAction() {
    set_Name(CommandWords::Throw);
    // CanExecute, CanStart and ThrowRoutine all cast the request to this type, so they must change
    // together.
    RequestType = &engine::TypeInfo::Of<SlotRequest>();
    Animation.SlotId = 11;
    Animation.Choices.push_back(AnimationChoice{true, std::string(CommandWords::Throw), 1.0f});
}

// The default slot goes into the request, not into a local, because the later steps read it there.
// With Slot at 1, a request naming 0 now names 1, while one naming 2 keeps it. If both are 0 the
// answer is false.
bool ThrowAction::CanExecute(const std::shared_ptr<Request>& request) {
    SlotRequest& slotRequest = CastRequest<SlotRequest>(request);
    if (slotRequest.Slot() == 0) slotRequest.set_Slot(Slot);
    if (slotRequest.Slot() == 0 || !Attachments) return false;
    return Attachments->IsAttached(slotRequest.Slot());
}

void ThrowAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    if (CanStart(request)) StartActionRoutine(ThrowRoutine(request));
}

// Accepts a detached slot too, because ThrowRoutine asks again after the move, when the copy is
// already off the body. It cancels the request itself on failure, so callers only have to leave.
bool ThrowAction::CanStart(const std::shared_ptr<Request>& request) {
    const int32_t slot = CastRequest<SlotRequest>(request).Slot();
    if (Attachments && (Attachments->IsAttached(slot) || Attachments->IsDetached(slot))) return true;
    Cancel(request);
    return false;
}

// The request is taken by value so that the coroutine frame keeps it alive across each co_yield,
// after Execute has returned.
engine::Routine ThrowAction::ThrowRoutine(std::shared_ptr<Request> request) {
    const int32_t slot = CastRequest<SlotRequest>(request).Slot();
    const auto proxy = Attachments->Detach(slot);
    if (!proxy) {
        Complete(request);
        co_return;
    }
    if (Animator) Animator->Play(Animation);
    if (Sounds) Sounds->PlayDescriptorSimple(*this, {CommandWords::SlotBaseThrow});

    if (MoveTime > 0.0f) {
        auto tween = Tweens::To(proxy->transform(), PropertyNames::LocalPosition, MoveTime, HoldPosition);
        if (tween) co_yield engine::Box(std::static_pointer_cast<engine::IEnumerator>(tween->WaitForCompletion()));
        // The move takes time, so the request may have ended or the slot changed meanwhile.
        // IsRunning comes first, which keeps CanStart from cancelling a request that is already
        // over.
        if (!request->IsRunning() || !CanStart(request)) {
            // A detached slot left as it is could never attach or throw again: let the object go unthrown.
            if (Attachments->IsDetached(slot)) Attachments->Release(slot);
            co_return;
        }
    } else if (std::isnan(HoldPosition.x) || std::isnan(HoldPosition.y) || std::isnan(HoldPosition.z)) {
        // The copy stays where it is, and the throw still goes on from there.
        LOG_ERROR(engine::Box(Ref<ThrowAction>(this)), ActionTexts::ThrowHoldPositionNaN);
    } else {
        proxy->transform()->set_localPosition(HoldPosition);
    }

    const auto object = Attachments->Release(slot);
    const auto actorObject = Actor()->gameObject();
    if (object) {
        ActorOrientation::Spawn(engine::Box(Ref<ThrowAction>(this)), object);
        if (Notify || CastRequest<SlotRequest>(request).Notify())
            object->SendMessage(CommandWords::ThrownMessage, engine::Box(actorObject),
                                engine::SendMessageOptions::DontRequireReceiver);
        if (const auto body = object->GetComponent<engine::Rigidbody>()) {
            // Normalizing leaves the strength to Force alone: the default direction (0.5, 0, 0)
            // becomes (1, 0, 0), so a Force of 20 gives an impulse of 20.
            const Vector3 n = (Orientation ? Orientation->ToFacingSpace(Direction) : Direction).normalized();
            // A throw straight up counts as one to the right, which settles the side of the spin
            // below.
            const float x = n.x == 0.0f ? 0.0001f : n.x;
            // With Force 20 and ForceSpread 5 the result lies between 15 and 25.
            const float force = Force + ForceSpread * engine::Random::Range(-1.0f, 1.0f);
            body->AddForce(Vector3(x, n.y, n.z) * force, engine::ForceMode::Impulse);
            // The spin is mirrored with the throw: Spin 10 gives -10 to the right and 10 to the
            // left, before the spread is added.
            const float side = x > 0.0f ? -1.0f : 1.0f;
            body->AddTorque(Vector3::forward() * (side * Spin + SpinSpread * engine::Random::Range(-1.0f, 1.0f)),
                            engine::ForceMode::Impulse);
        }
        // Nothing yields between the release and this line, so the pair is ignored before the
        // routine hands control back.
        ignoring_.Ignore(actorObject, object);
    }
    // The request ends at the launch; what follows only waits to restore the pair.
    Complete(request);
    if (!object) co_return;

    // Compared with a squared length, which spares a square root: a ClearDistance of 2 gives 4.
    const float threshold = ClearDistance * ClearDistance;
    // The object is tested on each pass because it may be destroyed in flight, which also ends the
    // wait.
    while (object && (object->transform()->position() - Actor()->transform()->position()).sqrMagnitude() < threshold)
        co_yield engine::WaitForFixedUpdate();
    ignoring_.RestoreOne(actorObject, object);
}

// A throw whose routine ends with the action would leave its pair ignored for good.
void ThrowAction::RestoreIgnoredPairs() {
    // The actor may be gone by now; RestoreAll then gets an empty reference.
    const auto actor = Actor();
    ignoring_.RestoreAll(actor ? actor->gameObject() : engine::Ref<engine::GameObject>());
}

void ThrowAction::OnDisable() {
    RestoreIgnoredPairs();
    ActorAction::OnDisable();
}

void ThrowAction::OnDestroy() {
    RestoreIgnoredPairs();
    ActorAction::OnDestroy();
}

} // namespace skarvel

// The constructors taking an object or a position leave the slot at 0, so CanExecute fills it from
// the action.
ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<SlotRequest>("skarvel.SlotRequest")
        .Base<Request>()
        .Property("Slot", &SlotRequest::Slot, &SlotRequest::set_Slot)
        .Property("Notify", &SlotRequest::Notify, &SlotRequest::set_Notify)
        .Constructor<>()
        .Constructor<int32_t>()
        .Constructor<int32_t, bool>()
        .Constructor<AttachSlot>()
        .Constructor<AttachSlot, bool>()
        .Constructor<engine::Ref<engine::GameObject>>()
        .Constructor<engine::Vector3>();
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<ThrowAction>("skarvel.ThrowAction")
        .Base<ActorAction>()
        .Field("Slot", &ThrowAction::Slot)
        .Field("Notify", &ThrowAction::Notify)
        .Field("HoldPosition", &ThrowAction::HoldPosition)
        .Field("ClearDistance", &ThrowAction::ClearDistance)
        .Field("MoveTime", &ThrowAction::MoveTime)
        .Field("Force", &ThrowAction::Force)
        .Field("ForceSpread", &ThrowAction::ForceSpread)
        .Field("Direction", &ThrowAction::Direction)
        .Field("Spin", &ThrowAction::Spin)
        .Field("SpinSpread", &ThrowAction::SpinSpread)
        .Field("Animation", &ThrowAction::Animation)
        .Field("Orientation", &ThrowAction::Orientation, inject)
        .Field("Attachments", &ThrowAction::Attachments, inject)
        .Field("Animator", &ThrowAction::Animator, inject)
        .Field("Sounds", &ThrowAction::Sounds, inject);
}
