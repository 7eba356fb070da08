#pragma once
// The holder of one channel of an actor: the request that occupies it and its handler,
// and the pair that held it before it was last freed.

#include <memory>

#include "actors/commands/ICommandHandler.h"
#include "actors/requests/Request.h"
#include "engine/lang/EventArgs.h"
#include "engine/lang/MulticastDelegate.h"

namespace skarvel {

class ChannelSlot : public std::enable_shared_from_this<ChannelSlot> {
public:
    using ChangedEvent = engine::MulticastDelegate<void(const engine::Box&, const std::shared_ptr<engine::EventArgs>&)>;

    /// Raised when the holder leaves.
    ChangedEvent Changed;

    const std::shared_ptr<ICommandHandler>& Handler() const { return handler_; }
    const std::shared_ptr<skarvel::Request>& Request() const { return request_; }
    const std::shared_ptr<ICommandHandler>& CurrentHandler() const { return handler_; }
    const std::shared_ptr<skarvel::Request>& CurrentRequest() const { return request_; }
    const std::shared_ptr<ICommandHandler>& PreviousHandler() const { return previousHandler_; }
    const std::shared_ptr<skarvel::Request>& PreviousRequest() const { return previousRequest_; }
    bool IsFree() const { return handler_ == nullptr; }

    /// Free, or held by a request of strictly lower priority.
    bool CanTake(const std::shared_ptr<ICommandHandler>& handler, const std::shared_ptr<skarvel::Request>& request) const;
    /// Interrupts a running holder (not one already winding down); true when the slot is free after that.
    bool TryInterrupt();
    /// Holds the request until it finishes; a held slot logs an error and stays as it is.
    void Take(const std::shared_ptr<ICommandHandler>& handler, const std::shared_ptr<skarvel::Request>& request);
    /// Interrupts and lets go of the handler's request; false when the handler does not hold the slot.
    bool Release(const std::shared_ptr<ICommandHandler>& handler);

private:
    void OnRequestFinished(const engine::Box& sender, const std::shared_ptr<RequestFinishedArgs>& args);
    skarvel::Request::FinishedEvent::Handler Listener();
    /// Moves the holder into the previous fields and raises Changed.
    void Vacate();

    std::shared_ptr<ICommandHandler> handler_;
    std::shared_ptr<skarvel::Request> request_;
    std::shared_ptr<ICommandHandler> previousHandler_;
    std::shared_ptr<skarvel::Request> previousRequest_;
};

} // namespace skarvel
