#pragma once

#include <cstdint>

#include "engine/lang/Box.h"

namespace skarvel {

/// A component that answers interaction codes with result flags.
class IMessageHandler {
public:
    virtual ~IMessageHandler() = default;
    virtual int32_t HandleMessage(const engine::Box& sender, int32_t code) = 0;
};

} // namespace skarvel
