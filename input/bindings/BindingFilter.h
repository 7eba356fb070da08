#pragma once

#include <functional>

namespace skarvel {

struct InputBinding;

/// Accepts or refuses a binding (what listening for a new binding may take).
using BindingFilter = std::function<bool(const InputBinding&)>;

} // namespace skarvel
