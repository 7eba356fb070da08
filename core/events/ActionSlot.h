#pragma once

#include "core/events/EventSlotBase.h"
#include "engine/lang/Delegate.h"

namespace skarvel {

/// An event whose handlers take one value.
template <class T>
class ActionSlot final : public EventSlotBase<ActionSlot<T>, engine::Delegate<void(const T&)>> {
public:
    /// Calls every handler with value.
    void Invoke(const T& value) { this->InvokeEach(value); }
};

} // namespace skarvel
