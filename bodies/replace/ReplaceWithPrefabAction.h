#pragma once
// Swaps the whole actor for a prefab instance: the new object spawns where the actor stands,
// inherits its velocity and the focus and player roles, never collides with the actor's body
// or with what the actor lets go of, and the actor is destroyed after one physics step.

#include <memory>

#include "actions/base/ActorAction.h"
#include "actors/events/AttachmentEventArgs.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

class ActorSoundPlayer;
class AttachmentModule;

class ReplaceWithPrefabAction : public ActorAction {
public:
    ReplaceWithPrefabAction();

    /// None: nothing is spawned.
    engine::Ref<engine::GameObject> Prefab;
    bool CopyVelocity = true;
    bool ReleaseAttachments = true;
    bool UseActorRotation = true;
    bool TransferFocus = true;
    /// Injected.
    std::shared_ptr<AttachmentModule> Attachments;
    std::shared_ptr<ActorSoundPlayer> Sounds;

    void Execute(const std::shared_ptr<Request>& request) override;

    /// The object that replaced the actor, while it lives.
    const engine::Ref<engine::GameObject>& Replacement() const { return replacement_; }

private:
    engine::Routine ReplaceRoutine(std::shared_ptr<Request> request);
    void Spawn();
    void OnReleased(const engine::Box& sender, const std::shared_ptr<AttachmentEventArgs>& args);

    engine::Ref<engine::GameObject> replacement_;
};

} // namespace skarvel
