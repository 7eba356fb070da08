#pragma once
// engine::PreferencesStore: the player's preferences in one SQLite file. A value
// set is visible at once; Save commits every pending write in one transaction, so
// a crash loses only unsaved writes. Each key holds one value of one type; a Get
// of another type or of a missing key gives the default.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/KeyValueFile.h"

namespace engine {

class PreferencesStore {
public:
    /// A store in memory, written nowhere.
    PreferencesStore();
    /// Opens or creates the store file; an unreadable file is reported and moved aside.
    explicit PreferencesStore(std::filesystem::path file);

    /// Sets the key to an integer (replacing a value of any type).
    void SetInt(std::string_view key, int32_t value);
    /// Sets the key to a float (replacing a value of any type).
    void SetFloat(std::string_view key, float value);
    /// Sets the key to a string (replacing a value of any type).
    void SetString(std::string_view key, std::string_view value);

    /// The key's integer, or defaultValue when it is missing or holds another type.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    /// The key's float, or defaultValue when it is missing or holds another type.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// The key's string, or defaultValue when it is missing or holds another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    /// Whether the key holds a value.
    bool HasKey(std::string_view key) const;
    /// Removes the key and its value.
    void DeleteKey(std::string_view key);
    /// Removes every key.
    void DeleteAll();
    /// Writes every pending change in one transaction. Throws PlayerPrefsException when
    /// the store is full and IOError on other failures; the changes then stay pending.
    void Save();

    /// Makes the next Save fail as a full store does (for tests).
    void InjectStoreFull();
    /// The store file; empty for a store in memory.
    const std::filesystem::path& File() const noexcept { return file_.File(); }

private:
    KeyValueFile file_;
};

} // namespace engine
