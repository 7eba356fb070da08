#pragma once
// Where an input library keeps its players' bindings: entries of text by key. The
// library passes itself to every call, so one store can serve several libraries.

#include <optional>
#include <string>
#include <string_view>

namespace skarvel {

class InputLibrary;

class IBindingStore {
public:
    virtual ~IBindingStore() = default;

    virtual void SetString(InputLibrary& library, std::string_view key, std::string_view value) = 0;
    /// The entry's text, none when there is none.
    virtual std::optional<std::string> GetString(InputLibrary& library, std::string_view key) = 0;
    /// Removes every entry of the library.
    virtual void Clear(InputLibrary& library) = 0;
    virtual void BeginRead(InputLibrary& library) = 0;
    virtual void EndRead(InputLibrary& library) = 0;
    virtual void BeginWrite(InputLibrary& library) = 0;
    /// Commits what was written since BeginWrite.
    virtual void Save(InputLibrary& library) = 0;
};

} // namespace skarvel
