#pragma once
// Publish and subscribe by event name. Each name has one channel, created on
// first use and kept as long as the bus; the first subscriber fixes its payload type.

#include <memory>
#include <string>

#include "engine/collections/Dictionary.h"
#include "engine/lang/Type.h"
#include "framework/events/EventChannel.h"

namespace skarvel {

class EventBus {
public:
    /// Channels by name (ordinal, case-sensitive).
    engine::Dictionary<std::string, std::shared_ptr<IEventChannel>> Channels;

    /// The channel of that name whatever its payload; when none, a new channel for payloadType,
    /// built through the type registry (ArgumentError when no channel class is registered for it).
    std::shared_ptr<IEventChannel> GetChannel(const std::string& name, engine::Type payloadType);

    /// The channel of that name as a TChannel; ArgumentError when a channel of another kind holds the name.
    template <class TChannel>
    std::shared_ptr<TChannel> GetChannel(const std::string& name) {
        std::shared_ptr<IEventChannel> found;
        if (Channels.TryGetValue(name, found)) {
            auto typed = std::dynamic_pointer_cast<TChannel>(found);
            if (!typed) ThrowChannelMismatch(name);
            return typed;
        }
        auto created = std::make_shared<TChannel>();
        Channels.Add(name, created);
        return created;
    }

    /// The typed channel of that name; the held channel is not looked at.
    template <class T>
    std::shared_ptr<EventChannel<T>> GetEvent(const std::string& name, const std::shared_ptr<EventChannel<T>>& current) {
        (void)current;
        return GetChannel<EventChannel<T>>(name);
    }

    /// Adds or removes a handler on the channel of that name, made for payloadType when missing.
    void Subscribe(const std::string& name, const engine::DelegateBase& handler, engine::Type payloadType, bool add);

    /// Adds or removes a typed handler; ArgumentError when the name carries another payload type.
    template <class T>
    void Subscribe(const std::string& name, const engine::EventHandler<T>& handler, bool add) {
        auto channel = GetChannel<EventChannel<T>>(name);
        if (add) channel->AddHandler(handler);
        else channel->RemoveHandler(handler);
    }

    /// Runs the handlers of that name; a name without a channel is ignored (and gets none).
    void Publish(const std::string& name, const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);

private:
    [[noreturn]] static void ThrowChannelMismatch(const std::string& name);
};

} // namespace skarvel
