/*
 * Keeps one request and its handler in a slot until the request leaves it. Take subscribes to the
 * request's Finished event, and from then on the slot is emptied either by that event or by
 * Release; both go through Vacate, which keeps the pair as the previous one and raises Changed.
 * Take does not overwrite a held slot, so a caller first has to free it with TryInterrupt or
 * Release.
 */
#include "actors/channels/ChannelSlot.h"

#include "actors/channels/CommandChannel.h"
#include "core/log/Log.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

bool ChannelSlot::CanTake(const std::shared_ptr<ICommandHandler>&, const std::shared_ptr<skarvel::Request>& request) const {
    // The comparison is strict: against a holder of priority 5, a request of 5 is refused and one
    // of 6 passes. A free slot answers first, so the null request_ is not read.
    return IsFree() || request_->Priority() < request->Priority();
}

bool ChannelSlot::TryInterrupt() {
    if (!IsFree() && request_->State() == Request::Running) {
        // Held locally: the interrupt may finish the request and empty the fields.
        const auto handler = handler_;
        const auto request = request_;
        handler->Interrupt(request);
    }
    return IsFree();
}

void ChannelSlot::Take(const std::shared_ptr<ICommandHandler>& handler, const std::shared_ptr<skarvel::Request>& request) {
    if (!IsFree()) {
        LOG_ERROR(engine::Box(shared_from_this()), "The channel is held; {0} cannot take it until it is free.",
                  handler ? handler->Name() : std::string("(none)"));
        return;
    }
    handler_ = handler;
    request_ = request;
    request->Finished.Add(Listener());
}

bool ChannelSlot::Release(const std::shared_ptr<ICommandHandler>& handler) {
    if (IsFree() || handler != handler_) return false;
    const auto request = request_;
    handler_->Interrupt(request);
    // When the interrupt finished the request, the holder has already left and Changed was raised.
    if (request_ != request) return true;
    // Reached when the request is still held after the interrupt. The listener goes before the
    // slot is emptied, so a later finish no longer reports here.
    request->Finished.Remove(Listener());
    Vacate();
    return true;
}

void ChannelSlot::OnRequestFinished(const engine::Box& sender, const std::shared_ptr<RequestFinishedArgs>&) {
    const auto request = sender.As<std::shared_ptr<skarvel::Request>>();
    if (!request) return;
    request->Finished.Remove(Listener());
    // A finish from a request that no longer holds the slot leaves the present holder in place.
    if (request == request_) Vacate();
}

skarvel::Request::FinishedEvent::Handler ChannelSlot::Listener() {
    return skarvel::Request::FinishedEvent::Handler::Bind<&ChannelSlot::OnRequestFinished>(this);
}

void ChannelSlot::Vacate() {
    previousHandler_ = std::move(handler_);
    previousRequest_ = std::move(request_);
    handler_.reset();
    request_.reset();
    // Raised last, so a listener finds the slot free and the departed pair in the previous fields.
    Changed.Invoke(engine::Box(shared_from_this()), nullptr);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using C = skarvel::CommandChannel;
    engine::Registration::Enum<C>("skarvel.CommandChannel", {{C::None, "None"},
                                                            {C::Locomotion, "Locomotion"},
                                                            {C::Facing, "Facing"},
                                                            {C::Body, "Body"},
                                                            {C::Hands, "Hands"},
                                                            {C::Head, "Head"},
                                                            {C::Voice, "Voice"},
                                                            {C::Pose, "Pose"},
                                                            {C::Script, "Script"}});
    engine::Registration::Class<skarvel::ChannelSlot>("skarvel.ChannelSlot").Constructor<>();
}
