#pragma once

#include <memory>

#include "engine/lang/Box.h"
#include "engine/lang/DelegateBase.h"
#include "engine/lang/EventArgs.h"

namespace skarvel {

/// One named event of a bus, with its payload type hidden, for subscribers that know it only at run time.
class IEventChannel {
public:
    virtual ~IEventChannel() = default;
    /// Adds a typed or untyped handler (a null one is warned about and ignored).
    virtual void AddHandler(const engine::DelegateBase& handler) = 0;
    /// Removes a typed or untyped handler.
    virtual void RemoveHandler(const engine::DelegateBase& handler) = 0;
    /// Runs the handlers; a payload of another type is an argument error raised before any of them runs.
    virtual void Invoke(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args) = 0;
};

} // namespace skarvel
