/*
 * Spawns the replacement, hands over motion and roles, then destroys the actor from a routine that
 * spans one physics step. Spawn also subscribes to the release event, so when the routine lets go
 * of the held objects after the wait, OnReleased can stop each from colliding with the
 * replacement. Spawning must therefore come before the release. With no prefab, or a failed spawn,
 * the actor is still destroyed.
 */
#include "bodies/replace/ReplaceWithPrefabAction.h"

#include <limits>

#include "actions/attachment/AttachmentModule.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/BodyTexts.h"
#include "core/log/Log.h"
#include "core/objects/GameObjectUtil.h"
#include "core/objects/InstantiateUtil.h"
#include "core/physics/CollisionIgnore.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/routine/WaitForFixedUpdate.h"
#include "framework/objects/KeyObjects.h"

namespace skarvel {

using engine::GameObject;
using engine::Ref;

namespace {
// Given as the duration of the collision ignores, so they do not run out.
constexpr float kForever = std::numeric_limits<float>::infinity();
// Long enough for the broadcast to be heard before the object goes.
constexpr float kFirstDestroyDelay = 0.1f;
} // namespace

ReplaceWithPrefabAction::ReplaceWithPrefabAction() { set_Name(BodyTexts::ReplaceWord); }

void ReplaceWithPrefabAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    StartActionRoutine(ReplaceRoutine(request));
}

void ReplaceWithPrefabAction::Spawn() {
    const auto actor = Actor();
    const auto transform = actor->transform();
    const auto rotation = UseActorRotation ? transform->rotation() : engine::Quaternion::identity();
    replacement_ = InstantiateUtil::InstantiateAt(Prefab, transform->position(), rotation);
    if (!replacement_) return;
    const auto actorBody = actor->GetComponent<engine::Rigidbody>();
    // Read once for both the new body and the message. An actor without a body counts as standing
    // still.
    const auto velocity = actorBody ? actorBody->velocity() : engine::Vector3::zero();
    if (const auto body = replacement_->GetComponent<engine::Rigidbody>()) {
        CollisionIgnore::IgnoreAllFor(actorBody, body, kForever);
        if (CopyVelocity) body->set_velocity(velocity);
    }
    // The velocity is sent even when CopyVelocity is off or the replacement has no body, so its
    // own components can still use it.
    GameObjectUtil::SendMessageTo(replacement_, BodyTexts::ReplacedMessage, engine::Box(velocity), false);
    if (TransferFocus) {
        const auto self = actor->gameObject();
        // Focus and primary are tested separately: the replacement takes over only a role the
        // actor holds at this moment.
        if (KeyObjects::GetFocus() == self) KeyObjects::SetFocus(replacement_);
        if (KeyObjects::GetPrimary() == self) KeyObjects::SetPrimary(replacement_);
    }
    // Subscribed only once a replacement exists, since the handler has nothing to protect without
    // one.
    if (Events)
        Events->Listen<AttachmentEventArgs>(
            ActorEvents::Name(ActorEvents::kObjectReleased),
            engine::EventHandler<AttachmentEventArgs>::Bind<&ReplaceWithPrefabAction::OnReleased>(
                Ref<ReplaceWithPrefabAction>(this)),
            true);
}

void ReplaceWithPrefabAction::OnReleased(const engine::Box&, const std::shared_ptr<AttachmentEventArgs>& args) {
    // Released objects start out where the actor was, which is also where the replacement stands,
    // so the two could otherwise push each other apart.
    if (replacement_ && args) CollisionIgnore::IgnoreObjectsFor(replacement_, args->Object(), kForever);
}

// The request is taken by value, so the coroutine keeps its own share of it across the wait.
engine::Routine ReplaceWithPrefabAction::ReplaceRoutine(std::shared_ptr<Request> request) {
    (void)request;  // the request ends with the actor
    if (Sounds) Sounds->PlayDescriptorSimple(*this, {BodyTexts::ReplaceFallbackSound});
    if (Prefab) Spawn();
    const auto self = Actor()->gameObject();
    // Asked for before the wait, so the actor's removal does not depend on the routine resuming.
    GameObjectUtil::DestroyWithMessage(self, kFirstDestroyDelay);
    co_yield engine::WaitForFixedUpdate();
    // With the option off, held objects are not released here. The warning names the actor whose
    // attachments are being dropped.
    if (ReleaseAttachments && Attachments && Attachments->HasAny() > 0) {
        LOG_WARN(engine::Box(Ref<ReplaceWithPrefabAction>(this)), BodyTexts::ReplaceReleasesHeld, self->name());
        Attachments->ReleaseAll();
    }
    // Destroys the actor right after the release instead of leaving it to the delayed call above.
    GameObjectUtil::DestroyWithMessage(self);
}

} // namespace skarvel

// Attachments and Sounds carry the inject mark, unlike the settings. The routine tests both before
// use, so an actor without those modules can still be replaced.
ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<ReplaceWithPrefabAction>("skarvel.ReplaceWithPrefabAction")
        .Base<ActorAction>()
        .Field("Prefab", &ReplaceWithPrefabAction::Prefab)
        .Field("CopyVelocity", &ReplaceWithPrefabAction::CopyVelocity)
        .Field("ReleaseAttachments", &ReplaceWithPrefabAction::ReleaseAttachments)
        .Field("UseActorRotation", &ReplaceWithPrefabAction::UseActorRotation)
        .Field("TransferFocus", &ReplaceWithPrefabAction::TransferFocus)
        .Field("Attachments", &ReplaceWithPrefabAction::Attachments, inject)
        .Field("Sounds", &ReplaceWithPrefabAction::Sounds, inject);
}
