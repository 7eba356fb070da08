#pragma once
// The runtime's base of event arguments and the handler shape of sender-and-arguments events.

#include <memory>

#include "engine/lang/Box.h"
#include "engine/lang/Delegate.h"

namespace engine {

/// Base of every event-argument class.
class EventArgs {
public:
    virtual ~EventArgs() = default;
};

/// A handler called with the event's sender and its arguments.
template <class TArgs = EventArgs>
using EventHandler = Delegate<void(const Box& sender, const std::shared_ptr<TArgs>& args)>;

} // namespace engine
