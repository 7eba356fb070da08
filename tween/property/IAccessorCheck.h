#pragma once
// Every accessor implements this; it is also the common base through which a
// tween takes an accessor and finds the role interfaces it implements.

#include <optional>
#include <string>

#include "engine/lang/Box.h"
#include "tween/property/AccessorRole.h"

namespace skarvel {

class ITweenItem;

class IAccessorCheck {
public:
    virtual ~IAccessorCheck() = default;
    /// Called once per slot when the tween is prepared; null when ready, else the error. May fill the state.
    virtual std::optional<std::string> Check(ITweenItem& item, AccessorRole role, engine::Box& state) = 0;
};

} // namespace skarvel
