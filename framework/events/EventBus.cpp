/*
 * Finds or builds event channels by name and passes handlers and published arguments on to them.
 * Subscribing creates a missing channel through the type registry, whereas publishing only looks
 * one up.
 */
#include "framework/events/EventBus.h"

#include "engine/reflection/TypeInfo.h"

namespace skarvel {

std::shared_ptr<IEventChannel> EventBus::GetChannel(const std::string& name, engine::Type payloadType) {
    std::shared_ptr<IEventChannel> found;
    // An existing channel is returned without comparing its payload type with payloadType.
    if (Channels.TryGetValue(name, found)) return found;
    const engine::TypeInfo* payload = engine::TypeInfo::Find(payloadType);
    // The payload's full name leads to the channel class: "skarvel.FlagEventArgs" becomes
    // "skarvel.EventChannel`1[skarvel.FlagEventArgs]". A payload or a channel that isn't
    // registered ends in the same error.
    const engine::TypeInfo* channelType =
        payload ? engine::TypeInfo::Find(detail::EventChannelTypeName(payload->FullName())) : nullptr;
    if (!channelType)
        throw engine::ArgumentError("No event channel is registered for the payload type " + payloadType.FullName() + ".",
                                    "payloadType");
    std::shared_ptr<void> instance = channelType->NewInstance();
    // The instance comes as an untyped pointer, so the registry has to convert it to the
    // interface.
    auto* channel = static_cast<IEventChannel*>(channelType->Upcast(instance.get(), engine::TypeInfo::Of<IEventChannel>()));
    // Shares ownership with instance but points at the interface, so the object is still destroyed
    // through its original owner.
    std::shared_ptr<IEventChannel> created(instance, channel);
    Channels.Add(name, created);
    return created;
}

void EventBus::Subscribe(const std::string& name, const engine::DelegateBase& handler, engine::Type payloadType,
                         bool add) {
    // A removal also creates the channel when the name has none.
    auto channel = GetChannel(name, payloadType);
    if (add) channel->AddHandler(handler);
    else channel->RemoveHandler(handler);
}

void EventBus::Publish(const std::string& name, const engine::Box& sender,
                       const std::shared_ptr<engine::EventArgs>& args) {
    // This local pointer keeps the channel alive while its handlers run, even if one of them drops
    // it from Channels.
    std::shared_ptr<IEventChannel> channel;
    if (!Channels.TryGetValue(name, channel)) return;
    channel->Invoke(sender, args);
}

void EventBus::ThrowChannelMismatch(const std::string& name) {
    throw engine::ArgumentError("The event '" + name + "' is already registered with another payload type.", "name");
}

} // namespace skarvel
