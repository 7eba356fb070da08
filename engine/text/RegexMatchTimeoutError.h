#pragma once

#include "engine/lang/Exceptions.h"

namespace engine {

/// Thrown when one matching call runs past the limits every regex has (the runtime's match timeout).
class RegexMatchTimeoutError : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const noexcept override {
        return "System.Text.RegularExpressions.RegexMatchTimeoutException";
    }
};

} // namespace engine
