#pragma once
// Bindings in the engine's preferences: one preference per entry under Prefix, and per
// library an index preference listing the entries of its last save, so that the next
// save removes every one of them before writing the new ones.

#include <string>
#include <vector>

#include "input/InputTexts.h"
#include "input/storage/IBindingStore.h"

namespace skarvel {

class PlayerPrefsSection : public IBindingStore {
public:
    PlayerPrefsSection() = default;

    /// Put in front of every preference key written.
    std::string Prefix = InputTexts::kStoreKeyPrefix;
    /// The entry keys written since the last BeginWrite (without the prefix).
    std::vector<std::string> Keys;

    /// The preference key of a library's index.
    static std::string GetIndexKey(std::string_view prefix, InputLibrary& library);

    void SetString(InputLibrary& library, std::string_view key, std::string_view value) override;
    std::optional<std::string> GetString(InputLibrary& library, std::string_view key) override;
    void Clear(InputLibrary& library) override;
    void BeginRead(InputLibrary&) override {}
    void EndRead(InputLibrary&) override {}
    void BeginWrite(InputLibrary& library) override;
    void Save(InputLibrary& library) override;
};

} // namespace skarvel
