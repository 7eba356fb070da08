#pragma once
// Bindings in a text file of their own: one "key<separator>value" line per entry, the
// whole file written on Save and deleted when nothing is left to keep.

#include <string>

#include "engine/collections/Dictionary.h"

#include "input/storage/IBindingStore.h"

namespace skarvel {

class FileBindingStore : public IBindingStore {
public:
    explicit FileBindingStore(std::string path) : Path(std::move(path)) {}

    /// The file.
    std::string Path;
    /// The entries by key (ordinal), in the order first set.
    engine::Dictionary<std::string, std::string> Values;

    void SetString(InputLibrary& library, std::string_view key, std::string_view value) override;
    std::optional<std::string> GetString(InputLibrary& library, std::string_view key) override;
    void Clear(InputLibrary& library) override;
    void BeginRead(InputLibrary& library) override;
    void EndRead(InputLibrary&) override {}
    void BeginWrite(InputLibrary&) override { Values.Clear(); }
    void Save(InputLibrary& library) override;
};

} // namespace skarvel
