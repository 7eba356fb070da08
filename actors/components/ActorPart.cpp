/*
 * Stands between an actor and the components below it. Register passes a component on to the
 * actor, or keeps it in Pending while the part's transform has no parent, until AttachTo hands the
 * pending ones over. OnEnable and OnDisable keep the part's place in the state set up to date and
 * raise the events its components listen to. The part also has its own table of named actions,
 * which FindHandler searches by command word.
 */
#include "actors/components/ActorPart.h"

#include "actors/commands/ActionTable.h"
#include "actors/commands/ICommandHandler.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/runner/CommandRunner.h"
#include "actors/states/StateObjectSet.h"
#include "core/log/Log.h"
#include "core/text/StringUtil.h"
#include "engine/reflection/Registration.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Box;
using engine::Ref;

// Action names compare without case, so "Open" and "open" are one key.
ActorPart::ActorPart() : Actions(engine::OrdinalIgnoreCaseHash{}, engine::OrdinalIgnoreCaseEqual{}) {}

void ActorPart::Initialize() {
    isInitialized_ = true;
    if (States) States->RegisterPart(Ref<ActorPart>(this));
    // Comes after the flag is set, so AttachTo hands over the pending components without adding
    // the part itself.
    AttachTo(actor_);
}

void ActorPart::FindActor() {
    // An actor once found is kept; the walk is not repeated after a change of parent.
    if (actor_) return;
    for (Ref<engine::Transform> level = transform(); level; level = level->parent())
        if (auto actor = level->GetComponent<ActorRoot>()) {
            actor_ = actor;
            return;
        }
}

void ActorPart::AttachTo(const Ref<ActorRoot>& actor) {
    if (!actor_) actor_ = actor;
    const Ref<ActorPart> self(this);
    if (!isInitialized_ && actor_) actor_->AddComponent(self);
    if (actor_)
        for (const auto& component : Pending) actor_->AddComponent(component, self);
    Pending.clear();
    Pending.shrink_to_fit();
}

void ActorPart::Register(const Ref<IActorComponent>& component) {
    const Ref<ActorPart> self(this);
    if (!transform()->parent()) {
        Pending.push_back(component);
        return;
    }
    FindActor();
    if (!actor_) {
        LOG_ERROR(self, "The actor part {1} found no actor for {0}.", component.As<engine::Object>()->ToString(),
                  gameObject()->name());
        return;
    }
    actor_->AddComponent(component, self);
}

void ActorPart::OnEnable() {
    FindActor();
    // The first enabling leaves this to Initialize; later ones make up for the UnregisterPart in
    // OnDisable.
    if (isInitialized_ && States) States->RegisterPart(Ref<ActorPart>(this));
    if (actor_) actor_->AddComponent(Ref<ActorPart>(this));
    Enabled.Invoke(Box(this), nullptr);
}

void ActorPart::OnDisable() {
    // The components of the part deactivate first, through their Disabled handlers.
    Disabled.Invoke(Box(this), nullptr);
    if (States) States->UnregisterPart(Ref<ActorPart>(this));
    isStarted_ = false;
}

bool ActorPart::HasAnyTag(const std::vector<std::string>& tags) {
    // Built on the first call and then kept: a tag text of "Door" on a part named "Hatch" gives
    // two lines to split, "Door" and "Hatch". Later changes of the text or name are not seen while
    // Tags has entries.
    if (Tags.empty()) Tags = StringUtil::SplitNonEmpty(TagText.empty() ? name() : TagText + "\n" + name());
    for (const std::string& tag : tags)
        for (const std::string& own : Tags)
            if (StringUtil::EqualsIgnoreCase(tag, own)) return true;
    return false;
}

std::vector<std::shared_ptr<ActorCondition>> ActorPart::CollectConditions() const {
    std::vector<std::shared_ptr<ActorCondition>> copies;
    if (!Conditions) return copies;
    copies.reserve(Conditions->Items.size());
    // Null entries are skipped, so the result can be shorter than Items.
    for (const auto& condition : Conditions->Items)
        if (condition) copies.push_back(condition->Clone());
    return copies;
}

void ActorPart::AddAction(const std::shared_ptr<ICommandHandler>& handler) {
    if (!ActionTable::Add(Actions, handler))
        LOG_WARN(Ref<ActorPart>(this),
                 "An action named {0} is already registered on the part {1}; the first one stays.",
                 handler->Name(), gameObject()->name());
}

void ActorPart::RemoveAction(const std::shared_ptr<ICommandHandler>& handler) {
    // The table is searched for the handler object, not its name: a handler that AddAction refused
    // as a duplicate is not found, so the runner is not told to stop it.
    if (ActionTable::Remove(Actions, handler) && Runner) Runner->StopHandler(handler);
}

std::shared_ptr<ICommandHandler> ActorPart::FindHandler(const std::string& text, const Ref<ActorRoot>&) {
    // For "open:slow" the key is "open"; an unknown word gives null.
    return ActionTable::Find(Actions, text);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ActorPart;
    engine::Registration::Class<ActorPart>("skarvel.ActorPart")
        .Base<engine::MonoBehaviour>()
        .Base<skarvel::IActorComponent>()
        .Base<skarvel::ICommandProvider>()
        .Field("TagText", &ActorPart::TagText)
        .Field("Runner", &ActorPart::Runner, {.attributes = skarvel::InjectAttribute::Mark()})
        .Field("States", &ActorPart::States, {.attributes = skarvel::InjectAttribute::Mark()})
        .Field("Conditions", &ActorPart::Conditions)
        .Method("HasAnyTag", &ActorPart::HasAnyTag);
}
