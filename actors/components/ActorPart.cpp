#include "actors/components/ActorPart.h"

#include "actors/commands/CommandWord.h"
#include "actors/commands/ICommandHandler.h"
#include "core/log/Log.h"
#include "core/text/StringUtil.h"
#include "engine/reflection/Registration.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Box;
using engine::Ref;

ActorPart::ActorPart() : Actions(engine::OrdinalIgnoreCaseHash{}, engine::OrdinalIgnoreCaseEqual{}) {}

void ActorPart::Initialize() {
    isInitialized_ = true;
    AttachTo(actor_);
}

void ActorPart::FindActor() {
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
    if (actor_) actor_->AddComponent(Ref<ActorPart>(this));
    Enabled.Invoke(Box(this), nullptr);
}

void ActorPart::OnDisable() {
    // The components of the part deactivate first, through their Disabled handlers.
    Disabled.Invoke(Box(this), nullptr);
    isStarted_ = false;
}

bool ActorPart::HasAnyTag(const std::vector<std::string>& tags) {
    if (Tags.empty()) Tags = StringUtil::SplitNonEmpty(TagText.empty() ? name() : TagText + "\n" + name());
    for (const std::string& tag : tags)
        for (const std::string& own : Tags)
            if (StringUtil::EqualsIgnoreCase(tag, own)) return true;
    return false;
}

void ActorPart::AddAction(const std::shared_ptr<ICommandHandler>& handler) {
    const std::string key = handler->Name();
    if (Actions.ContainsKey(key)) {
        LOG_WARN(Ref<ActorPart>(this), "An action named {0} is already registered on the part {1}; the first one stays.",
                 key, gameObject()->name());
        return;
    }
    Actions.Add(key, handler);
}

void ActorPart::RemoveAction(const std::shared_ptr<ICommandHandler>& handler) {
    for (const auto& entry : Actions)
        if (entry.Value == handler) {
            const std::string key = entry.Key;
            Actions.Remove(key);
            return;
        }
}

std::shared_ptr<ICommandHandler> ActorPart::FindHandler(const std::string& text, const Ref<ActorRoot>&) {
    std::shared_ptr<ICommandHandler> found;
    Actions.TryGetValue(CommandWordOf(text), found);
    return found;
}

} // namespace skarvel

RTTR_REGISTRATION {
    using skarvel::ActorPart;
    engine::Registration::Class<ActorPart>("skarvel.ActorPart")
        .Base<engine::MonoBehaviour>()
        .Base<skarvel::IActorComponent>()
        .Base<skarvel::ICommandProvider>()
        .Field("TagText", &ActorPart::TagText)
        .Method("HasAnyTag", &ActorPart::HasAnyTag);
}
