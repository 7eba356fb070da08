/*
 * Passes trigger keys from the event bus and from direct Dispatch calls to the registered
 * listeners. A key goes out at once when there is at least one listener and all are ready;
 * otherwise it joins Pending, which FlushPending tries to empty on each Update. Awake makes the
 * first dispatcher the shared instance, moves it under the persistent root and subscribes it to
 * the bus. The remaining methods query the listeners or pass a request on to them.
 */
#include "framework/triggers/TriggerDispatcher.h"

#include "core/log/Log.h"
#include "core/objects/ObjectRoots.h"
#include "engine/lang/StaticState.h"
#include "engine/reflection/Registration.h"
#include "framework/events/GameEvents.h"

namespace skarvel {

using engine::Ref;

namespace {

Ref<TriggerDispatcher> dispatcherInstance;
// A namespace-level static keeps its value until the process ends, so it registers a way to clear
// it and a test that it is clear.
[[maybe_unused]] const bool dispatcherInstanceReset = engine::StaticState::Register(
    "TriggerDispatcher.Instance", [] { dispatcherInstance = {}; }, [] { return dispatcherInstance.IsEmpty(); });

// Applied to a reference of a polymorphic type, typeid gives the dynamic type, so the log names
// the concrete listener and not the interface.
std::string TypeNameOf(const ITriggerListener& listener) { return engine::Type(typeid(listener)).FullName(); }

} // namespace

Ref<TriggerDispatcher> TriggerDispatcher::Instance() { return dispatcherInstance; }
void TriggerDispatcher::set_Instance(const Ref<TriggerDispatcher>& value) { dispatcherInstance = value; }

// True for an empty set as well, so Dispatch and FlushPending test the count first.
bool TriggerDispatcher::AllReady() const {
    for (const auto& listener : Listeners)
        if (!listener->IsReady()) return false;
    return true;
}

void TriggerDispatcher::Wait(const std::string& key) {
    if (!Pending) Pending.emplace();
    Pending->push_back(key);
}

void TriggerDispatcher::Deliver(const std::string& key) {
    // A copy: a listener may add or remove listeners while it takes the key.
    const std::vector<std::shared_ptr<ITriggerListener>> listeners(Listeners.begin(), Listeners.end());
    for (const auto& listener : listeners) listener->OnTrigger(key);
}

void TriggerDispatcher::Dispatch(const std::string& key) {
    const Ref<TriggerDispatcher> self(this);
    LOG_INFO(self, "Trigger key {0}.", key);
    if (Listeners.Count() == 0) {
        // Keys fired before anyone signed in still arrive once a listener comes.
        LOG_WARN(self, "No listener for the trigger key {0}; it waits for one.", key);
        Wait(key);
        return;
    }
    // One unready listener holds the key back from all: with three listeners and two ready, none
    // gets it yet.
    if (!AllReady()) {
        LOG_INFO(self, "A listener is not ready; the trigger key {0} waits.", key);
        Wait(key);
        return;
    }
    Deliver(key);
}

bool TriggerDispatcher::AddListener(const std::shared_ptr<ITriggerListener>& listener) {
    if (!listener) throw engine::ArgumentNullError("listener");
    // Logged before the set decides, so adding a listener that is already present is logged too.
    LOG_INFO(Ref<TriggerDispatcher>(this), "Adding the trigger listener {0}.", TypeNameOf(*listener));
    return Listeners.Add(listener);
}

bool TriggerDispatcher::RemoveListener(const std::shared_ptr<ITriggerListener>& listener) {
    if (!listener) throw engine::ArgumentNullError("listener");
    LOG_INFO(Ref<TriggerDispatcher>(this), "Removing the trigger listener {0}.", TypeNameOf(*listener));
    return Listeners.Remove(listener);
}

int32_t TriggerDispatcher::AreListenersReady() const {
    int32_t ready = 0;
    for (const auto& listener : Listeners) ready += listener->IsReady() ? 1 : 0;
    return ready;
}

void TriggerDispatcher::ResetListeners() {
    if (Listeners.Count() == 0) {
        LOG_WARN(Ref<TriggerDispatcher>(this), "There is no trigger listener to reset.");
        return;
    }
    for (const auto& listener : Listeners) listener->ResetAll();
}

bool TriggerDispatcher::IsAnyListenerBusy() const {
    for (const auto& listener : Listeners)
        if (listener->HasAction()) return true;
    return false;
}

// Handles one listener per call: if two offer an action, the one later in set order is left alone.
void TriggerDispatcher::EndFirstBusyListener() {
    for (const auto& listener : Listeners) {
        if (listener->HasAction()) {
            listener->RunAction();
            return;
        }
    }
    LOG_WARN(Ref<TriggerDispatcher>(this), "No trigger listener has an action to run.");
}

void TriggerDispatcher::FlushPending() {
    if (!Pending || Pending->empty()) return;
    if (Listeners.Count() == 0 || !AllReady()) return;
    // Taken out first, so keys dispatched by a listener meanwhile are kept for the next flush.
    const std::vector<std::string> keys = std::move(*Pending);
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
    Pending->clear();
    for (const std::string& key : keys) Deliver(key);
}

void TriggerDispatcher::OnTriggerEvent(const engine::Box&, const std::shared_ptr<TriggerEventArgs>& args) {
    // Missing arguments give an empty key, which is dispatched like any other.
    Dispatch(args ? args->Name() : std::string());
}

void TriggerDispatcher::Awake() {
    // A second dispatcher destroys its whole game object and returns before subscribing, so it
    // adds no second handler for the same event.
    if (dispatcherInstance && !(dispatcherInstance == Ref<TriggerDispatcher>(this))) {
        engine::Object::Destroy(gameObject());
        return;
    }
    dispatcherInstance = Ref<TriggerDispatcher>(this);
    ObjectRoots::Attach(gameObject(), ObjectRoots::PersistentRoot());
    // Never removed: the process-wide bus holds the handler by Ref, so it goes quiet with the object.
    GameEvents::Bus().Subscribe<TriggerEventArgs>(
        GameEvents::kTriggerFired,
        engine::EventHandler<TriggerEventArgs>::Bind<&TriggerDispatcher::OnTriggerEvent>(Ref<TriggerDispatcher>(this)),
        true);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::TriggerDispatcher>("skarvel.TriggerDispatcher").Base<engine::Object>();
}
