#pragma once
// The actor's own event bus: the components and modules of one creature announce
// and hear things about that creature only. Keys and payload types of the standard
// actor events are in ActorEvents.

#include <memory>
#include <string>

#include "actors/modules/ActorModule.h"
#include "framework/events/EventBus.h"

namespace skarvel {

class ActorEventBus : public ActorModule {
public:
    ActorEventBus() : bus_(std::make_shared<EventBus>()) {}

    /// The actor's bus.
    const std::shared_ptr<EventBus>& Bus() const { return bus_; }

    /// The typed channel under key, created when missing; ArgumentError when the key carries another payload.
    template <class T>
    std::shared_ptr<EventChannel<T>> GetEvent(const std::string& key) {
        return bus_->GetChannel<EventChannel<T>>(key);
    }
    /// Adds (add true) or removes a typed handler under key.
    template <class T>
    void Listen(const std::string& key, const engine::EventHandler<T>& handler, bool add) {
        bus_->Subscribe<T>(key, handler, add);
    }
    /// Adds or removes a handler whose payload type is known only at run time (components
    /// configured with a catalogue id).
    void Subscribe(const std::string& key, const engine::DelegateBase& handler, engine::Type payloadType, bool add) {
        bus_->Subscribe(key, handler, payloadType, add);
    }
    /// Delivered only when the key has a channel; creates none.
    void Publish(const std::string& key, const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args) {
        bus_->Publish(key, sender, args);
    }

private:
    std::shared_ptr<EventBus> bus_;
};

} // namespace skarvel
