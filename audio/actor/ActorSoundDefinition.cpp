/*
 * Keeps a definition's names in its actor's sound table while it is enabled. The first OnEnable
 * only signs up with the owner, and the names go in when the set-up calls Initialize. Later
 * enables queue the component again and register directly, and OnDisable takes the names out.
 */
#include "audio/actor/ActorSoundDefinition.h"

#include "actors/components/ActorComponent.h"
#include "actors/components/ActorPart.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

using engine::Ref;

void ActorSoundDefinition::Initialize() {
    isInitialized_ = true;
    Register();
}

void ActorSoundDefinition::Register() {
    // Without an injected table the flag stays false, so a later call can still register.
    if (registered_ || !Sounds) return;
    registered_ = true;
    Sounds->RegisterAll(NameList(), Settings);
}

void ActorSoundDefinition::Unregister() {
    if (!registered_) return;
    registered_ = false;
    // The names are read afresh here, so they must not change while registered, or the old ones
    // would stay in the table.
    if (Sounds) Sounds->UnregisterAll(NameList());
}

void ActorSoundDefinition::OnEnable() {
    const Ref<ActorSoundDefinition> self(this);
    if (!isInitialized_) {
        // With no owner to sign up with, the component turns itself off.
        if (!ActorComponent::RegisterWithOwner(transform(), Ref<IActorComponent>(self), self)) set_enabled(false);
        return;
    }
    // Queued again so the actor's next set-up starts it again.
    if (part_) part_->Register(self);
    else if (actor_) actor_->AddComponent(self);
    Register();
}

void ActorSoundDefinition::OnDisable() {
    // Only the started mark is cleared; isInitialized_ stays set, which sends the next OnEnable
    // down the direct path.
    isStarted_ = false;
    Unregister();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<ActorSoundDefinition>("skarvel.ActorSoundDefinition")
        .Base<SoundDefinition>()
        .Base<IActorComponent>()
        .Field("Sounds", &ActorSoundDefinition::Sounds, {.attributes = InjectAttribute::Mark()})
        .Property("Registered", &ActorSoundDefinition::Registered)
        .Property("IsInitialized", &ActorSoundDefinition::IsInitialized)
        .Property("IsStarted", &ActorSoundDefinition::IsStarted);
}
