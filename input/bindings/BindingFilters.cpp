/*
 * Builds predicates over bindings: a shared one that accepts everything, and a wrapper that owns
 * its inner filter and exclusion list, so it can outlive the caller's variables.
 */
#include "input/bindings/BindingFilters.h"

#include <algorithm>

namespace skarvel {

const BindingFilter& BindingFilters::Any() {
    static const BindingFilter any = [](const InputBinding&) { return true; };
    return any;
}

BindingFilter BindingFilters::Excluding(BindingFilter filter, std::vector<InputBinding> bindings) {
    return [filter = std::move(filter), bindings = std::move(bindings)](const InputBinding& binding) {
        return filter(binding) && std::find(bindings.begin(), bindings.end(), binding) == bindings.end();
    };
}

} // namespace skarvel
