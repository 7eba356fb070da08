#pragma once
// A channel carries one payload type T and two handler lists: typed handlers,
// which run first, and handlers of the plain argument base.

#include <memory>
#include <string>
#include <type_traits>

#include "core/events/EventSlot.h"
#include "core/events/HandlerList.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/Type.h"
#include "engine/reflection/Registration.h"
#include "framework/events/IEventChannel.h"

namespace skarvel {

namespace detail {
/// The registered name of the channel class of a payload type, by the payload's full name.
std::string EventChannelTypeName(const std::string& payloadFullName);
/// The text of the payload mismatch error.
[[noreturn]] void ThrowPayloadMismatch(const engine::Type& expected, const engine::EventArgs& actual);
} // namespace detail

template <class T>
class EventChannel final : public IEventChannel {
public:
    using Handler = engine::EventHandler<T>;

    /// Handlers that take the plain argument base.
    HandlerList Handlers;
    /// Handlers that take T.
    EventSlot<T> TypedHandlers;

    void AddHandler(const engine::DelegateBase& handler) override {
        if (!handler || handler.TryAs<typename Handler::Signature>()) AddHandler(Typed(handler));
        else Handlers.Add(handler.As<typename engine::EventHandler<>::Signature>());
    }
    void AddHandler(const Handler& handler) { TypedHandlers.Add(handler); }

    void RemoveHandler(const engine::DelegateBase& handler) override {
        if (!handler || handler.TryAs<typename Handler::Signature>()) RemoveHandler(Typed(handler));
        else Handlers.Remove(handler.As<typename engine::EventHandler<>::Signature>());
    }
    void RemoveHandler(const Handler& handler) { TypedHandlers.Remove(handler); }

    void Invoke(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args) override {
        if (!args) {
            InvokeTyped(sender, std::shared_ptr<T>());
            return;
        }
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(args);
        if (!typed) detail::ThrowPayloadMismatch(engine::Type::Of<T>(), *args);
        InvokeTyped(sender, typed);
    }

    /// Runs the typed handlers, then the untyped ones (the typed form, for holders of the channel).
    template <class U = T>
        requires(!std::is_same_v<U, engine::EventArgs>)
    void Invoke(const engine::Box& sender, const std::shared_ptr<U>& args) {
        InvokeTyped(sender, args);
    }

    /// Registers the channel class of T under T's registered full name, so a bus can build it from T's type token.
    static void Register(const std::string& payloadFullName) {
        engine::Registration::Class<EventChannel>(detail::EventChannelTypeName(payloadFullName))
            .template Base<IEventChannel>()
            .template Constructor<>();
    }

private:
    // A list without handlers is not run at all.
    void InvokeTyped(const engine::Box& sender, const std::shared_ptr<T>& args) {
        if (TypedHandlers.HasItems()) TypedHandlers.Invoke(sender, args);
        if (Handlers.HasItems()) {
            std::shared_ptr<engine::EventArgs> base = args;
            Handlers.Raise(sender, base);
        }
    }

    static Handler Typed(const engine::DelegateBase& handler) {
        if (!handler) return Handler();
        return handler.As<typename Handler::Signature>();
    }
};

} // namespace skarvel
