#pragma once
// The local save storage: the engine's preferences store, call for call. A missing
// key reads as the empty text.

#include "persistence/save/ISaveStorage.h"

namespace skarvel {

class PlayerPrefsStorage : public ISaveStorage {
public:
    int32_t Priority() const override { return 0; }
    bool IsBusy() const override { return false; }
    bool HasKey(std::string_view key) override;
    std::optional<std::string> GetString(std::string_view key) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    /// Throws the preferences store's error when it is full.
    void Save() override;
    void DeleteAll() override;
};

} // namespace skarvel
