/*
 * Ties a component to an actor and switches its listening on and off with that actor. OnEnable
 * registers an uninitialized component with the nearest owner above it; Initialize then marks it
 * ready and activates it. After that the owner's up and down events, hooked by set_Actor and
 * set_Part, and the component's own OnEnable and OnDisable lead to Activate and Deactivate. These
 * paths share the flag isListening_, which makes SetListening(true) and SetListening(false)
 * alternate.
 */
#include "actors/components/ActorComponent.h"

#include "actors/components/ActorPart.h"
#include "actors/events/ActorEventBus.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "core/log/Log.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

using engine::Box;
using engine::Ref;

namespace {
using Handler = ActorRoot::OwnerEvent::Handler;

Handler OnActivated(ActorComponent* component) {
    // Built anew for every Add and Remove. The removal relies on an equal binding being found, so
    // both must bind the same method and component.
    return Handler::Bind<&ActorComponent::OnOwnerActivated>(Ref<ActorComponent>(component));
}
Handler OnDeactivated(ActorComponent* component) {
    return Handler::Bind<&ActorComponent::OnOwnerDeactivated>(Ref<ActorComponent>(component));
}

// Moves the component's two owner handlers from the held owner to the new one.
template <class Owner>
void Rehook(Ref<Owner>& held, const Ref<Owner>& value, ActorRoot::OwnerEvent Owner::*up,
            ActorRoot::OwnerEvent Owner::*down, ActorComponent* component) {
    // Setting the same owner again must not add the handlers a second time. A null value, as
    // OnDestroy passes, just unhooks the old owner.
    if (held == value) return;
    if (held) {
        ((*held).*up).Remove(OnActivated(component));
        ((*held).*down).Remove(OnDeactivated(component));
    }
    held = value;
    if (held) {
        ((*held).*up).Add(OnActivated(component));
        ((*held).*down).Add(OnDeactivated(component));
    }
}
} // namespace

bool ActorComponent::RegisterWithOwner(const Ref<engine::Transform>& start, const Ref<ActorComponent>& component) {
    return RegisterWithOwner(start, Ref<IActorComponent>(component), component);
}

bool ActorComponent::RegisterWithOwner(const Ref<engine::Transform>& start, const Ref<IActorComponent>& component,
                                       const Ref<engine::Component>& self) {
    // The walk begins at the start transform itself, so an owner on that object wins over one on a
    // parent.
    for (Ref<engine::Transform> level = start; level; level = level->parent()) {
        // A part and a root on one object: the part takes it.
        if (auto part = level->GetComponent<ActorPart>()) {
            part->Register(component);
            return true;
        }
        if (auto actor = level->GetComponent<ActorRoot>()) {
            actor->AddComponent(component);
            return true;
        }
    }
    LOG_ERROR(self, "{0} found no actor or actor part above {1}.", self->ToString(),
              start ? start->name() : std::string("nothing"));
    return false;
}

void ActorComponent::set_Actor(const Ref<ActorRoot>& value) {
    Rehook(actor_, value, &ActorRoot::Activated, &ActorRoot::Deactivated, this);
}

void ActorComponent::set_Part(const Ref<ActorPart>& value) {
    Rehook(part_, value, &ActorPart::Enabled, &ActorPart::Disabled, this);
}

bool ActorComponent::IsActorActive() const { return actor_ && actor_->isActiveAndEnabled(); }

bool ActorComponent::IsPartActive() const { return part_ && part_->isActiveAndEnabled(); }

void ActorComponent::MarkOrphan() {
    const Ref<ActorComponent> self(this);
    if (isInitialized_) {
        LOG_ERROR(self, "An initialized component cannot become an orphan.");
        return;
    }
    // A component that has an actor is refused. The mark holds until Initialize clears it.
    if (!actor_) {
        isOrphan_ = true;
        return;
    }
    LOG_ERROR(self, "A component of the actor {0} cannot become an orphan.", gameObject()->name());
}

void ActorComponent::Initialize() {
    isInitialized_ = true;
    isOrphan_ = false;
    OnActivate();
}

void ActorComponent::OnActivate() { Activate(); }

void ActorComponent::Start() {
    // Reports the wrong order but goes on: the component still counts as started.
    if (!isInitialized_) LOG_ERROR(Ref<ActorComponent>(this), "{0} starts before it was initialized.", ToString());
    isStarted_ = true;
}

void ActorComponent::Stop() { isStarted_ = false; }

void ActorComponent::OnEnable() {
    const Ref<ActorComponent> self(this);
    // Before initialization, enabling just registers; activation waits for Initialize. Without an
    // owner the component switches itself off, and enabling it again repeats the search.
    if (!isInitialized_) {
        if (!RegisterWithOwner(transform(), self)) set_enabled(false);
        return;
    }
    // Registering again makes the actor's next set-up start the component again.
    if (part_) part_->Register(self);
    else if (actor_) actor_->AddComponent(self);
    OnActivate();
}

void ActorComponent::OnDisable() { Deactivate(); }

void ActorComponent::OnDestroy() {
    set_Actor({});
    set_Part({});
}

void ActorComponent::Activate() {
    // The conditions must hold together, so whichever comes true last starts the listening: an
    // actor activated while this object is inactive has no effect until OnEnable calls here again.
    // The flag keeps a second call, such as the part's event after the actor's, from adding the
    // handlers twice.
    if (enabled() && gameObject()->activeInHierarchy() && IsActorActive() && !isListening_) {
        isListening_ = true;
        SetListening(true);
    }
}

void ActorComponent::SetListening(bool) {}

void ActorComponent::Deactivate() {
    if (isStarted_) Stop();
    // Stop above depends on the started flag alone, so it runs even when the component was not
    // listening. Clearing isListening_ means the next down event does not remove the handlers
    // again.
    if (actor_ && isListening_ && !isOrphan_) {
        isListening_ = false;
        SetListening(false);
    }
}

std::string ActorComponent::ToString() const {
    const std::string owner = actor_ ? actor_->gameObject()->name() : std::string("no actor");
    return engine::Type(typeid(*this)).Name() + " of " + owner;
}

void ActorComponent::OnOwnerActivated(const Box&, const std::shared_ptr<engine::EventArgs>&) {
    // IsAlive is asked first, since the other tests read the component and its object.
    if (IsAlive() && enabled() && gameObject()->activeInHierarchy()) Activate();
}

void ActorComponent::OnOwnerDeactivated(const Box&, const std::shared_ptr<engine::EventArgs>&) {
    if (IsAlive()) Deactivate();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<ActorComponent>("skarvel.ActorComponent")
        .Base<engine::MonoBehaviour>()
        .Base<IActorComponent>()
        .Field("Events", &ActorComponent::Events, {.attributes = InjectAttribute::Mark()})
        .Property("IsInitialized", &ActorComponent::IsInitialized)
        .Property("IsStarted", &ActorComponent::IsStarted)
        .Property("IsOrphan", &ActorComponent::IsOrphan)
        .Property("IsListening", &ActorComponent::IsListening);
    engine::Registration::Class<ActorBehaviour>("skarvel.ActorBehaviour").Base<ActorComponent>();
    engine::Registration::Class<ActorEventBehaviour>("skarvel.ActorEventBehaviour").Base<ActorComponent>();
}
