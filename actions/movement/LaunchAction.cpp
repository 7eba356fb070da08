/*
 * Releases the object held in the launch slot and throws it. Execute checks the slot and starts
 * LaunchRoutine, which turns the actor, releases the object, lets Fling set it moving and
 * completes the request. The routine then lives on past the request until the object is clear of
 * the actor, because the two ignore each other's collisions until then. ignoring_ keeps track of
 * such pairs, and disabling or destroying the action restores them all in case the routine never
 * gets that far.
 */
#include "actions/movement/LaunchAction.h"

#include "actions/CommandWords.h"
#include "actions/attachment/AttachmentModule.h"
#include "actions/movement/MovementCommon.h"
#include "actions/targets/TargetRequest.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/animation/AnimationController.h"
#include "core/math/MathUtil.h"
#include "engine/math/Mathf.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/routine/WaitForFixedUpdate.h"
#include "framework/events/GameEvents.h"
#include "framework/events/ObjectEventArgs.h"

namespace skarvel {

using engine::Ref;
using engine::Vector3;

LaunchAction::LaunchAction() {
    set_Name(CommandWords::Launch);
    RequestType = &engine::TypeInfo::Of<TargetRequest>();
    Animations.SlotId = 10;
    Animations.Choices.push_back(AnimationChoice{true, std::string(CommandWords::Launch), 1.0f});
}

// The request plays no part: an occupied launch slot is the only condition, and without an
// attachment module the answer is no.
bool LaunchAction::CanExecute(const std::shared_ptr<Request>&) {
    return Attachments && Attachments->IsAttached(static_cast<int32_t>(LaunchSlot));
}

void LaunchAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    // The slot is tested again because it may have been emptied since the last check. The request
    // has already begun, so it is cancelled rather than just dropped.
    if (!CanExecute(request)) {
        Cancel(request);
        return;
    }
    Movement::AsTargetRequest(request, "launch");
    StartActionRoutine(LaunchRoutine(request));
}

engine::Routine LaunchAction::LaunchRoutine(std::shared_ptr<Request> request) {
    const auto actor = Actor();
    // Read before the turn and passed on to Fling, so body and throw use the same direction.
    const Vector3 dir = Orientation->GetDirection(Movement::AsTargetRequest(request, "launch"));
    Movement::Turn(*actor, dir, 1);
    if (Animator) Animator->Play(Animations);

    const auto object = Attachments->Release(static_cast<int32_t>(LaunchSlot));
    const auto actorObject = actor->gameObject();
    if (object) {
        object->SendMessage(CommandWords::LaunchMessage, engine::Box(actorObject),
                            engine::SendMessageOptions::DontRequireReceiver);
        // Must come before the object is set moving, since it starts at the actor and would
        // otherwise collide with it.
        ignoring_.Ignore(actorObject, object);
        ActorOrientation::Spawn(engine::Box(Ref<LaunchAction>(this)), object);
        Fling(object, dir);
    }
    if (Sounds) Sounds->PlayDescriptorSimple(*this, {CommandWords::LaunchSound});
    // Completed before the wait below, so the actor's request does not stay open while the object
    // flies off. The event that follows is published even if the slot released nothing.
    Complete(request);
    GameEvents::Bus().Publish(GameEvents::kObjectHandled, engine::Box(actor),
                              std::make_shared<ObjectEventArgs>(engine::Box(object)));
    if (!object) co_return;

    // The object is tested again on each pass before its position is read, as it may be destroyed
    // in flight. The limit is a squared distance: 4 means 2 units.
    while (object && (object->transform()->position() - actor->transform()->position()).sqrMagnitude() <
                         ClearanceDistanceSqr)
        co_yield engine::WaitForFixedUpdate();
    ignoring_.RestoreOne(actorObject, object);
}

void LaunchAction::Fling(const Ref<engine::GameObject>& object, const Vector3& dir) {
    // Mirrors only x for a throw to the left: (1, 0.5) becomes (-1, 0.5). A direction with x of 0
    // counts as right.
    Vector3 aim(LaunchDirection.x * (dir.x < 0.0f ? -1.0f : 1.0f), LaunchDirection.y, LaunchDirection.z);
    // Adds a vector of length 1 towards the target, so the set direction is blended with it, not
    // replaced. For a target straight to the left, (-1, 0.5) becomes (-2, 0.5).
    if (AimAtTarget && Awareness && Awareness->Target())
        aim += (Awareness->Target()->transform()->position() - Actor()->transform()->position()).normalized();
    if (Spread > 0.0f) aim = Movement::Spread(aim, Spread);
    const float speed = Speed + SpeedVariance * Movement::Signed();
    const auto body = object->GetComponent<engine::Rigidbody>();
    if (!body) return;
    // Heavier objects fly slower: speed 20 with mass 2 gives 10. Normalizing makes the length of
    // the aim irrelevant, and setting the velocity discards any motion from being carried.
    body->set_velocity(aim.normalized() * (speed / body->mass()));
    if (Spin != 0.0f || SpinVariance != 0.0f) {
        // The spin mirrors with the final aim: a Spin of 3 gives -3 for a throw to the right and 3
        // otherwise, before the variance is added.
        const float s = (aim.x > 0.0f ? -1.0f : 1.0f) * Spin + SpinVariance * Movement::Signed();
        body->AddTorque(Vector3(0.0f, 0.0f, s), engine::ForceMode::Impulse);
    }
}

// The clearance wait may not finish once the action is disabled, so all ignored pairs are restored
// here.
void LaunchAction::OnDisable() {
    if (Actor()) ignoring_.RestoreAll(Actor()->gameObject());
    ActorAction::OnDisable();
}

void LaunchAction::OnDestroy() {
    if (Actor()) ignoring_.RestoreAll(Actor()->gameObject());
    ActorAction::OnDestroy();
}

} // namespace skarvel

// Orientation is used without a null check and must be injected. Attachments is covered by
// CanExecute, and the other modules are tested where they are used.
ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<LaunchAction>("skarvel.LaunchAction")
        .Base<ActorAction>()
        .Field("AimAtTarget", &LaunchAction::AimAtTarget)
        .Field("LaunchDirection", &LaunchAction::LaunchDirection)
        .Field("Spread", &LaunchAction::Spread)
        .Field("Speed", &LaunchAction::Speed)
        .Field("SpeedVariance", &LaunchAction::SpeedVariance)
        .Field("Spin", &LaunchAction::Spin)
        .Field("SpinVariance", &LaunchAction::SpinVariance)
        .Field("LaunchSlot", &LaunchAction::LaunchSlot)
        .Field("Animations", &LaunchAction::Animations)
        .Field("ClearanceDistanceSqr", &LaunchAction::ClearanceDistanceSqr)
        .Field("Orientation", &LaunchAction::Orientation, inject)
        .Field("Attachments", &LaunchAction::Attachments, inject)
        .Field("Animator", &LaunchAction::Animator, inject)
        .Field("Awareness", &LaunchAction::Awareness, inject)
        .Field("Sounds", &LaunchAction::Sounds, inject);
}
