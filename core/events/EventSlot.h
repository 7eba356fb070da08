#pragma once
// Event slots of one to four type parameters. With one, the handlers take a sender
// and an arguments object; with two to four, the values themselves.

#include <memory>

#include "core/events/EventSlotBase.h"
#include "engine/lang/Box.h"
#include "engine/lang/Delegate.h"
#include "engine/lang/EventArgs.h"

namespace skarvel {

template <class... T>
class EventSlot;

/// An event whose handlers take the sender and an arguments object.
template <class TArgs>
class EventSlot<TArgs> final : public EventSlotBase<EventSlot<TArgs>, engine::EventHandler<TArgs>> {
public:
    /// Calls every handler with sender, then args.
    void Invoke(const engine::Box& sender, const std::shared_ptr<TArgs>& args) { this->InvokeEach(sender, args); }
};

/// An event whose handlers take two values.
template <class T1, class T2>
class EventSlot<T1, T2> final
    : public EventSlotBase<EventSlot<T1, T2>, engine::Delegate<void(const T1&, const T2&)>> {
public:
    /// Calls every handler with (a1, a2).
    void Invoke(const T1& a1, const T2& a2) { this->InvokeEach(a1, a2); }
};

/// An event whose handlers take three values.
template <class T1, class T2, class T3>
class EventSlot<T1, T2, T3> final
    : public EventSlotBase<EventSlot<T1, T2, T3>, engine::Delegate<void(const T1&, const T2&, const T3&)>> {
public:
    /// Calls every handler with (a1, a2, a3).
    void Invoke(const T1& a1, const T2& a2, const T3& a3) { this->InvokeEach(a1, a2, a3); }
};

/// An event whose handlers take four values.
template <class T1, class T2, class T3, class T4>
class EventSlot<T1, T2, T3, T4> final
    : public EventSlotBase<EventSlot<T1, T2, T3, T4>,
                           engine::Delegate<void(const T1&, const T2&, const T3&, const T4&)>> {
public:
    /// Calls every handler with (a1, a2, a3, a4).
    void Invoke(const T1& a1, const T2& a2, const T3& a3, const T4& a4) { this->InvokeEach(a1, a2, a3, a4); }
};

} // namespace skarvel
