#pragma once
// A command string of several commands run one after another; its state follows its parts.

#include <memory>

#include "actors/requests/Request.h"

namespace skarvel {

class SequenceRequest : public Request {
public:
    SequenceRequest(CommandArguments args, const std::shared_ptr<IActorComponent>& source);

    /// Parts made so far.
    int32_t Count() const { return count_; }
    /// All parts done.
    bool Stopped() const { return stopped_; }
    /// The latest part, or null when it could not be made.
    const std::shared_ptr<Request>& Current() const { return current_; }

    void SetCurrent(std::shared_ptr<Request> part);
    void Stop() { stopped_ = true; }
    /// Its routine ended before the last part was done: the sequence reads failed.
    void Abort() { aborted_ = true; }

    int32_t State() const override;
    /// Throws: a sequence's state follows its parts.
    void set_State(int32_t value) override;

private:
    int32_t count_ = 0;
    bool stopped_ = false;
    bool aborted_ = false;
    std::shared_ptr<Request> current_;
};

} // namespace skarvel
