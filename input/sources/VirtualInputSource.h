#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "input/InputTexts.h"
#include "input/sources/IInputSource.h"

namespace skarvel {

/// An input source whose buttons and axes are set by code (on-screen controls).
class VirtualInputSource : public IInputSource {
public:
    /// The name the built-in one is registered under.
    static constexpr const char* kDefaultName = InputTexts::kVirtualSource;

    explicit VirtualInputSource(std::string name = kDefaultName) : name_(std::move(name)) {}

    std::string Name() const override { return name_; }
    /// None: on-screen controls are not offered while listening.
    const std::vector<InputBinding>& GetBindings() override;
    /// The value set under the binding's name, 0 when none.
    float GetValue(const InputBinding& binding) override;
    /// Sets or replaces the value of a name.
    void SetValue(const std::string& name, float value);
    /// Forgets every value.
    void Clear();
    /// A binding of this kind of source.
    static InputBinding MakeBinding(std::string name, bool isAxis);

private:
    std::string name_;
    std::optional<std::unordered_map<std::string, float>> values_;
};

} // namespace skarvel
