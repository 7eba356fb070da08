#pragma once
// The subscription operators shared by every event slot.

#include <memory>
#include <utility>

#include "core/events/DeferredList.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {

/// Self is the slot type, Handler its delegate type.
template <class Self, class Handler>
class EventSlotBase : public DeferredList<Handler> {
public:
    /// The slot's handler type.
    using HandlerType = Handler;

    /// Subscribes handler; the slot stays the same object.
    Self& operator+=(const Handler& handler) {
        this->Add(handler);
        return static_cast<Self&>(*this);
    }
    /// Unsubscribes handler.
    Self& operator-=(const Handler& handler) {
        this->Remove(handler);
        return static_cast<Self&>(*this);
    }

    /// Subscribes handler to a shared slot and returns that slot; a null slot is a null-reference error.
    friend std::shared_ptr<Self> operator+(std::shared_ptr<Self> slot, const Handler& handler) {
        if (!slot) throw engine::NullReferenceError();
        slot->Add(handler);
        return slot;
    }
    /// Unsubscribes handler from a shared slot and returns that slot; a null slot is a null-reference error.
    friend std::shared_ptr<Self> operator-(std::shared_ptr<Self> slot, const Handler& handler) {
        if (!slot) throw engine::NullReferenceError();
        slot->Remove(handler);
        return slot;
    }

protected:
    EventSlotBase() = default;
};

} // namespace skarvel
