#pragma once

#include <memory>

#include "engine/lang/Box.h"
#include "tween/property/IAccessorCheck.h"

namespace skarvel {

/// One accessor slot of a property tween: the accessor seen through its role interface.
template <class Role>
struct AccessorSlot {
    /// The accessor as its role interface (first: it and the state are read on every step).
    Role* role = nullptr;
    /// The accessor's per-tween data, passed by reference to every call.
    engine::Box state;
    /// The accessor; null when the slot is empty.
    std::shared_ptr<IAccessorCheck> accessor;
    /// A later offer may displace the entry.
    bool overridable = false;

    /// True when no accessor holds the slot.
    bool IsEmpty() const noexcept { return !accessor; }
    /// The accessor for a message argument; null prints as nothing.
    engine::Box ForMessage() const { return accessor ? engine::Box(accessor) : engine::Box(); }
};

} // namespace skarvel
