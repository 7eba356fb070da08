#pragma once
// What answers a command word. The kernel uses its name and channels; the request
// operations join it with the command runner.

#include <cstdint>
#include <string>

#include "actors/components/IActorComponent.h"

namespace skarvel {

class ICommandHandler : public virtual IActorComponent {
public:
    /// The command word the handler answers.
    virtual std::string Name() const = 0;
    /// Bit mask of the channels a request of this handler occupies.
    virtual int32_t Channels() const = 0;
};

} // namespace skarvel
