#pragma once

#include <string>
#include <vector>

#include "input/bindings/InputBinding.h"

namespace skarvel {

/// A source of input bindings registered with the InputLibrary under its name.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    /// The name the source is registered under (the Kind of its bindings).
    virtual std::string Name() const = 0;
    /// The bindings that listening for a new binding may offer.
    virtual const std::vector<InputBinding>& GetBindings() = 0;
    /// The current reading of one of its bindings.
    virtual float GetValue(const InputBinding& binding) = 0;
    /// Called once per frame by the library before the controls update.
    virtual void Update() {}
};

} // namespace skarvel
