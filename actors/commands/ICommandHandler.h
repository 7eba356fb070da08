#pragma once
// What answers a command word: it makes the word's requests and moves them through
// their states, with the command runner deciding when a queued one starts.

#include <cstdint>
#include <memory>
#include <string>

#include "actors/components/IActorComponent.h"
#include "actors/requests/Request.h"

namespace skarvel {

class ICommandHandler : public virtual IActorComponent {
public:
    /// The command word the handler answers.
    virtual std::string Name() const = 0;
    /// Bit mask of the channels a request of this handler occupies; 0 runs at once.
    virtual int32_t Channels() const = 0;
    /// The priority copied into each new request.
    virtual int32_t Priority() const = 0;
    /// Parses the text's arguments and makes the request, or null.
    virtual std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                                   CommandArguments args) = 0;
    /// Whether the request may start now; asked on issue and again before a queued one starts.
    virtual bool CanExecute(const std::shared_ptr<Request>& request) = 0;
    /// Starts the request.
    virtual void Execute(const std::shared_ptr<Request>& request) = 0;
    /// Asks a running request to stop.
    virtual void Interrupt(const std::shared_ptr<Request>& request) = 0;
};

} // namespace skarvel
