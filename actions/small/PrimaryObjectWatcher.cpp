/*
 * Listens on the game event bus while enabled and, for an event whose sender passes the object and
 * tag filters, starts a coroutine that enables Target after Delay seconds. Each accepted event
 * starts its own wait, and disabling the watcher ends both the subscription and the pending waits.
 */
#include "actions/small/PrimaryObjectWatcher.h"

#include "core/routines/CoroutineUtil.h"
#include "engine/reflection/Registration.h"
#include "framework/events/GameEvents.h"
#include "framework/objects/KeyObjects.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Ref;

void PrimaryObjectWatcher::OnEnable() { Listen(true); }
void PrimaryObjectWatcher::OnDisable() {
    Listen(false);
    // A pending enable stops with the component, not only with its object.
    StopAllCoroutines();
}

// Subscribes or unsubscribes through the same call, and an id without a name is ignored. EventId
// must stay the same while enabled, since the name is looked up again to unsubscribe.
void PrimaryObjectWatcher::Listen(bool on) {
    const auto& names = GameEvents::EventNames();
    if (!names.ContainsKey(EventId)) return;
    GameEvents::Bus().Subscribe(
        names[EventId],
        engine::EventHandler<engine::EventArgs>::Bind<&PrimaryObjectWatcher::OnEvent>(Ref<PrimaryObjectWatcher>(this)),
        GameEvents::EventPayloadTypes()[EventId], on);
}

void PrimaryObjectWatcher::OnEvent(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>&) {
    if (UsePrimary) {
        Primary = KeyObjects::GetPrimary();
        if (!Primary) return;
    }
    if (!sender.Is<engine::Component>()) return;
    const auto component = sender.As<Ref<engine::Component>>();
    if (!component) return;
    const auto object = component->gameObject();
    // With no Primary set, a sender passes on its tag alone.
    if (Primary && object != Primary) return;
    if (!Tag.empty() && !ObjectTags::HasTag(object, Tag)) return;
    if (!Target) return;
    StartCoroutine([](Ref<engine::Behaviour> target, float delay) -> engine::Routine {
        co_yield engine::Box(CoroutineUtil::WaitForSeconds(delay));
        // Tested again because the target may have been destroyed during the wait.
        if (target) target->set_enabled(true);
    }(Target, Delay));
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<PrimaryObjectWatcher>("skarvel.PrimaryObjectWatcher")
        .Base<engine::MonoBehaviour>()
        .Field("EventId", &PrimaryObjectWatcher::EventId)
        .Field("UsePrimary", &PrimaryObjectWatcher::UsePrimary)
        .Field("Tag", &PrimaryObjectWatcher::Tag)
        .Field("Primary", &PrimaryObjectWatcher::Primary)
        .Field("Target", &PrimaryObjectWatcher::Target)
        .Field("Delay", &PrimaryObjectWatcher::Delay);
}
