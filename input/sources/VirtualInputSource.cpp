/*
 * Keeps values by name in a map that the first SetValue creates; until then, and for names never
 * set, GetValue reads 0. A value stays until it is replaced or Clear is called.
 */
#include "input/sources/VirtualInputSource.h"

namespace skarvel {

const std::vector<InputBinding>& VirtualInputSource::GetBindings() {
    static const std::vector<InputBinding> none;
    return none;
}

float VirtualInputSource::GetValue(const InputBinding& binding) {
    if (binding.Name == InputTexts::kEmptyName || !values_) return 0.0f;
    // Looking up with find keeps a read of an unset name from adding an entry.
    const auto found = values_->find(binding.Name);
    return found == values_->end() ? 0.0f : found->second;
}

void VirtualInputSource::SetValue(const std::string& name, float value) {
    if (!values_) values_.emplace();
    (*values_)[name] = value;
}

void VirtualInputSource::Clear() {
    if (values_) values_->clear();
}

InputBinding VirtualInputSource::MakeBinding(std::string name, bool isAxis) {
    return InputBinding(InputTexts::kVirtualSource, std::move(name), isAxis);
}

} // namespace skarvel
