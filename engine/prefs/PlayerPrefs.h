#pragma once
// engine::PlayerPrefs: the engine's static preferences API over the current
// PreferencesStore. The runtime sets the store of its data folder; until one is
// set, a store in memory is used, so nothing is written outside a chosen folder.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PreferencesStore.h"

namespace engine {

class PlayerPrefs {
public:
    /// Makes the store the current one; null goes back to a fresh store in memory.
    static void SetStore(std::shared_ptr<PreferencesStore> store);
    /// The current store (a store in memory when none was set).
    static std::shared_ptr<PreferencesStore> CurrentStore();

    /// Sets the key to an integer.
    static void SetInt(std::string_view key, int32_t value);
    /// Sets the key to a float.
    static void SetFloat(std::string_view key, float value);
    /// Sets the key to a string.
    static void SetString(std::string_view key, std::string_view value);
    /// The key's integer, or defaultValue when it is missing or holds another type.
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    /// The key's float, or defaultValue when it is missing or holds another type.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    /// The key's string, or defaultValue when it is missing or holds another type.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    /// Whether the key holds a value.
    static bool HasKey(std::string_view key);
    /// Removes the key and its value.
    static void DeleteKey(std::string_view key);
    /// Removes every key.
    static void DeleteAll();
    /// Writes every pending change; throws PlayerPrefsException when the store is full.
    static void Save();
};

} // namespace engine
