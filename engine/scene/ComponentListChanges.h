#pragma once
// How many times any object's component list changed: a number that only grows, so a
// reader that remembers it knows whether any component came or went since it last looked.

#include <cstdint>

namespace engine {

/// The count of component list changes so far (a component added, replaced or removed).
uint64_t ComponentListChanges() noexcept;

} // namespace engine
