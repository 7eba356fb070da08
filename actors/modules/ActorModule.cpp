/*
 * Ties a module to its actor and keeps its frame subscriptions in line with three enabled flags.
 * The setters only store the wish and call Refresh, which compares it with what is subscribed and
 * adds or removes the handler. Attach repeats this for all three hooks once the actor is known.
 */
#include "actors/modules/ActorModule.h"

#include "actors/events/ActorEventBus.h"
#include "actors/root/ActorRoot.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void ActorModule::Attach(ActorRoot& actor) {
    Actor = engine::Ref<ActorRoot>(&actor);
    // The bus module is the one every other attach asks for: it must not ask for itself.
    if (!dynamic_cast<ActorEventBus*>(this)) Events = actor.GetModule<ActorEventBus>();
    // Flags set earlier, for instance in a derived constructor, were only stored; they take effect
    // here.
    Refresh(Hook::Update);
    Refresh(Hook::FixedUpdate);
    Refresh(Hook::LateUpdate);
}

void ActorModule::set_UpdateEnabled(bool value) {
    updateEnabled_ = value;
    Refresh(Hook::Update);
}

void ActorModule::set_FixedUpdateEnabled(bool value) {
    fixedUpdateEnabled_ = value;
    Refresh(Hook::FixedUpdate);
}

void ActorModule::set_LateUpdateEnabled(bool value) {
    lateUpdateEnabled_ = value;
    Refresh(Hook::LateUpdate);
}

void ActorModule::Refresh(Hook hook) {
    ActorRoot* actor = Actor.Get();
    // Without a living actor the flag keeps its new value but no event is touched.
    if (!actor || !actor->IsAlive()) return;
    using Handler = ActorRoot::FrameEvent::Handler;
    // Acts only when wish and state differ, so enabling twice adds the handler once.
    auto apply = [&](bool enabled, bool& subscribed, ActorRoot::FrameEvent& event, Handler handler) {
        if (subscribed && !enabled) {
            // The handler is bound anew on each call, so removal relies on it matching the one
            // added earlier.
            event.Remove(handler);
            subscribed = false;
        } else if (!subscribed && enabled) {
            event.Add(handler);
            subscribed = true;
        }
    };
    const std::weak_ptr<ActorModule> self = weak_from_this();
    switch (hook) {
        case Hook::Update:
            apply(updateEnabled_, updateSubscribed_, actor->Updated, Handler::Bind<&ActorModule::OnUpdate>(self));
            break;
        case Hook::FixedUpdate:
            apply(fixedUpdateEnabled_, fixedUpdateSubscribed_, actor->FixedUpdated,
                  Handler::Bind<&ActorModule::OnFixedUpdate>(self));
            break;
        case Hook::LateUpdate:
            apply(lateUpdateEnabled_, lateUpdateSubscribed_, actor->LateUpdated,
                  Handler::Bind<&ActorModule::OnLateUpdate>(self));
            break;
    }
}

std::string ActorModule::ToString() const {
    const ActorRoot* actor = Actor.Get();
    // The actor may be gone while the module is still held, so its name is read only while it is
    // alive.
    const std::string owner = actor && actor->IsAlive() ? actor->name() : std::string("no actor");
    return engine::Type(typeid(*this)).Name() + " (" + owner + ")";
}

} // namespace skarvel

// The enabled flags and the three per-frame methods are not registered, so they are reached from
// C++ only.
ENGINE_REGISTRATION {
    using skarvel::ActorModule;
    engine::Registration::Class<ActorModule>("skarvel.ActorModule")
        .Field("IsCreated", &ActorModule::IsCreated)
        .Field("IsStarted", &ActorModule::IsStarted)
        .Field("Actor", &ActorModule::Actor)
        .Field("Events", &ActorModule::Events)
        .Method("OnCreated", &ActorModule::OnCreated)
        .Method("OnStart", &ActorModule::OnStart)
        .Method("OnStop", &ActorModule::OnStop);
}
