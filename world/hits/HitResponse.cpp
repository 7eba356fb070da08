/*
 * Reacts to MessageReceived by working out a level change and a list of commands for the code,
 * then applying both. OnMessage first builds a HitEventArgs and raises Hit with it, so listeners
 * act before anything has changed. If the hit is still allowed, the order is health, loss effect
 * and sound, then commands. A second, independent path empties the actor's attachment slots on a
 * relayed event. Health, Sounds, Attachments and the actor are each checked before use, so a
 * missing one skips its own step only.
 */
#include "world/hits/HitResponse.h"

#include "actions/CommandWords.h"
#include "actions/attachment/AttachmentModule.h"
#include "actors/components/SceneSingleton.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/requests/Request.h"
#include "actors/root/ActorRoot.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "engine/lang/EnumInfo.h"
#include "engine/reflection/Registration.h"
#include "framework/messages/InteractionCode.h"
#include "framework/messages/MessageRouter.h"
#include "framework/tags/ObjectTags.h"
#include "world/health/HealthLevel.h"

namespace skarvel {

void HitResponse::Initialize() {
    ActorBehaviour::Initialize();
    // Without a bus Hit stays null, and hits are then applied with no chance to cancel them.
    if (Events) Hit = Events->GetEvent<HitEventArgs>(CommandWords::HitEvent);
}

void HitResponse::SetListening(bool on) {
    ActorBehaviour::SetListening(on);
    if (!Events) return;
    Events->Listen(ActorEvents::Name(ActorEvents::kMessageReceived),
                   engine::EventHandler<MessageReceivedEventArgs>::Bind<&HitResponse::OnMessage>(engine::Ref<HitResponse>(this)),
                   on);
    Events->Listen(ActorEvents::Name(ActorEvents::kRelayedEvent1),
                   engine::EventHandler<engine::EventArgs>::Bind<&HitResponse::OnActorMessage1>(engine::Ref<HitResponse>(this)),
                   on);
}

// Has no enabled() check of its own, unlike OnMessage. If the actor is missing, the released
// objects are still told, with a null object as the argument.
void HitResponse::OnActorMessage1(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    if (!Attachments) return;
    const auto actor = Actor();
    const engine::Box actorObject(actor ? actor->gameObject() : engine::Ref<engine::GameObject>());
    for (const AttachSlot member : AttachmentModule::Slots) {
        const auto slot = static_cast<int32_t>(member);
        if (Attachments->IsSlotFree(slot)) continue;
        // The slot is released first, so the object gets the message when it is no longer held.
        // Objects without a receiver for it are fine.
        if (const auto object = Attachments->Release(slot))
            object->SendMessage(CommandWords::SlotReleasedMessage, actorObject,
                                engine::SendMessageOptions::DontRequireReceiver);
    }
}

void HitResponse::OnMessage(const engine::Box&, const std::shared_ptr<MessageReceivedEventArgs>& args) {
    if (!enabled() || !args) return;
    const int32_t code = args->Code();
    int32_t sum = 0;
    std::vector<std::string> commands;
    bool matched = false;
    // Entries sharing a code add up: two entries for the code with amounts -2 and -3 give -5, and
    // their commands are queued in list order.
    for (const HitEntry& entry : Entries) {
        if (entry.Code != code) continue;
        sum += entry.Amount;
        if (!entry.Command.empty()) commands.push_back(entry.Command);
        matched = true;
    }
    // The table is asked only if no entry had the code. An entry with amount 0 and no command
    // still counts as a match, which makes it a way to exempt one code from its category.
    // Otherwise code 0x400005 falls in category 0x400000 and takes -2 from an unedited table.
    if (!matched)
        if (const HitTableEntry* entry = Table.For(MessageRouter::GetCategory(code))) {
            sum += entry->Amount;
            if (!entry->Command.empty()) commands.push_back(entry->Command);
        }
    auto hit = std::make_shared<HitEventArgs>(args, sum, std::move(commands));
    if (Hit) Hit->Invoke(engine::Box(this), hit);
    // Cancelling stops everything that follows: level change, effect, sound and commands.
    if (!hit->Allow) return;
    // The local sum is applied, so a listener that writes to Amount doesn't alter the level
    // change. Add is also called when the sum is 0.
    if (Health) Health->Add(sum, args->Sender(), code);
    if (sum < 0) {
        ShowLossEffect();
        PlaySound(CommandWords::LossSound, code);
    } else if (sum > 0) {
        PlaySound(CommandWords::GainSound, code);
    }
    const auto actor = Actor();
    if (!actor) return;
    const auto self = SharedHandle(engine::Ref<HitResponse>(this));
    // Taken from the event and not from the local list, which was moved into it, so edits made by
    // listeners take effect. Commands run for a sum of 0 too.
    for (const std::string& command : hit->Commands)
        actor->RunCommandFrom(command, self, std::vector<engine::Box>{args->Sender(), engine::Box(code)});
}

void HitResponse::ShowLossEffect() {
    const auto scene = SceneSingleton::Instance();
    const auto actor = Actor();
    if (!scene || !scene->EffectPrefab || !actor) return;
    const std::vector<std::string> tags(CommandWords::EffectTags.begin(), CommandWords::EffectTags.end());
    // The effect is limited to actors with at least one of the effect tags; others lose health
    // without it.
    if (!ObjectTags::HasAnyTag(actor->gameObject(), tags)) return;
    const auto effect = engine::Object::Instantiate(scene->EffectPrefab, actor->transform()->position(),
                                                    engine::Quaternion::identity());
    // Parented after being placed at the actor's position, so that the effect belongs to the
    // actor's hierarchy.
    effect->transform()->set_parent(actor->transform());
}

void HitResponse::PlaySound(const char* name, int32_t code) {
    if (!Sounds) return;
    // Holds at most one suffix, the name of the enum member equal to the whole code. A code with
    // no such member leaves the list empty, and the sound is still requested by its base name.
    ActorSoundPlayer::Names suffixes;
    if (const auto codes = engine::EnumInfo::Of<InteractionCode>())
        if (auto member = codes->NameOf(engine::detail::EnumBits(static_cast<InteractionCode>(code))))
            suffixes.push_back(std::move(*member));
    Sounds->PlayVariant(name, suffixes);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<HitEventArgs>("skarvel.HitEventArgs")
        .Base<engine::EventArgs>()
        .Field("Message", &HitEventArgs::Message)
        .Field("Amount", &HitEventArgs::Amount)
        .Field("Commands", &HitEventArgs::Commands)
        .Field("Allow", &HitEventArgs::Allow)
        .Constructor<>();
    EventChannel<HitEventArgs>::Register("skarvel.HitEventArgs");
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<HitResponse>("skarvel.HitResponse")
        .Base<ActorBehaviour>()
        .Field("Table", &HitResponse::Table)
        .Field("Entries", &HitResponse::Entries)
        .Field("Health", &HitResponse::Health, inject)
        .Field("Sounds", &HitResponse::Sounds, inject)
        .Field("Attachments", &HitResponse::Attachments, inject);
}
