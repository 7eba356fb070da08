#pragma once

#include "engine/lang/Exceptions.h"

namespace engine {

/// Thrown by the preferences store when its writes cannot be saved because the store is full.
class PlayerPrefsException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const noexcept override { return "engine.PlayerPrefsException"; }
};

} // namespace engine
