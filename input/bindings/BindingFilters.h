#pragma once

#include <vector>

#include "input/bindings/InputBinding.h"

namespace skarvel {

class BindingFilters {
public:
    /// The shared filter that accepts every binding.
    static const BindingFilter& Any();
    /// A filter that accepts what filter accepts unless bindings holds the binding.
    static BindingFilter Excluding(BindingFilter filter, std::vector<InputBinding> bindings);
};

} // namespace skarvel
