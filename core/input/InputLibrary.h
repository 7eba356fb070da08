#pragma once
// The input manager: the registered binding sources by name, in registration
// order, reached through the manager's static instance.

#include <memory>
#include <string>

#include "core/input/IInputSource.h"
#include "engine/collections/Dictionary.h"
#include "engine/object/Ref.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class InputLibrary : public engine::MonoBehaviour {
public:
    /// The start of the error text of a duplicate name in AddSource (the name follows).
    static constexpr const char* kDuplicateSourceText = "An input source is already registered under the name ";

    InputLibrary() = default;

    /// The first manager that woke, or null.
    static engine::Ref<InputLibrary> Instance();

    /// Registers a source under its name; ArgumentError (and no change) when the name is taken.
    void AddSource(const std::shared_ptr<IInputSource>& source);
    /// The first registered source that is a T, in registration order; null when none is.
    template <class T>
    std::shared_ptr<T> GetSource() const {
        for (const auto& source : sources.Values())
            if (auto typed = std::dynamic_pointer_cast<T>(source)) return typed;
        return nullptr;
    }

    /// The registered sources by name.
    engine::Dictionary<std::string, std::shared_ptr<IInputSource>> sources;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace skarvel
