/*
 * Carries the handler and request of a started command as shared pointers, so both objects stay
 * alive as long as the event arguments do.
 */
#pragma once

#include <memory>

#include "engine/lang/EventArgs.h"

namespace skarvel {

class ICommandHandler;
class Request;

/// A queued command that started: its handler and its request.
class CommandStartedArgs : public engine::EventArgs {
public:
    CommandStartedArgs() = default;
    // The request type is written with its namespace because the Request method below hides the
    // class name inside this class.
    CommandStartedArgs(std::shared_ptr<ICommandHandler> handler, std::shared_ptr<skarvel::Request> request)
        : handler_(std::move(handler)), request_(std::move(request)) {}

    const std::shared_ptr<ICommandHandler>& Handler() const { return handler_; }
    const std::shared_ptr<skarvel::Request>& Request() const { return request_; }

private:
    std::shared_ptr<ICommandHandler> handler_;
    std::shared_ptr<skarvel::Request> request_;
};

} // namespace skarvel
