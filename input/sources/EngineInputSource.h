#pragma once

#include <optional>
#include <string>
#include <vector>

#include "input/sources/IInputSource.h"

namespace skarvel {

/// Reads the engine's input: keys and buttons by key name, axes by the project's axis names.
class EngineInputSource : public IInputSource {
public:
    std::string Name() const override;
    /// Every key, joystick button and axis and the three further axes, built on the first call.
    const std::vector<InputBinding>& GetBindings() override;
    /// 1 or 0 for a key; the raw project axis of the binding's name for an axis.
    float GetValue(const InputBinding& binding) override;

private:
    std::optional<std::vector<InputBinding>> bindings_;
};

} // namespace skarvel
