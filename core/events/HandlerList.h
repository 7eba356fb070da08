#pragma once

#include <memory>

#include "core/events/DeferredList.h"
#include "engine/lang/Box.h"
#include "engine/lang/EventArgs.h"

namespace skarvel {

/// The handler store of event channels: sender-and-arguments handlers over the plain argument base.
class HandlerList final : public DeferredList<engine::EventHandler<>> {
public:
    using DeferredList::Add;
    using DeferredList::Remove;

    /// Subscribes handler to list and returns list; a null list is a null-reference error.
    static std::shared_ptr<HandlerList> Add(std::shared_ptr<HandlerList> list, const engine::EventHandler<>& handler);
    /// Unsubscribes handler from list and returns list; a null list is a null-reference error.
    static std::shared_ptr<HandlerList> Remove(std::shared_ptr<HandlerList> list,
                                               const engine::EventHandler<>& handler);

    /// Calls every handler with sender, then args.
    void Raise(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
};

} // namespace skarvel
