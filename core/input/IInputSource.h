#pragma once

#include <string>

namespace skarvel {

/// A source of input bindings registered with the InputLibrary under its name.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    /// The name the source is registered under.
    virtual std::string Name() const = 0;
};

} // namespace skarvel
