#pragma once
// The one place the game keeps what must survive a restart: a static facade over the
// registered save storages. Every value is text under a text key; typed reads and
// writes convert here. Reads come from Current, the storage of the highest priority
// (the earlier registered among equals); writes and deletions go to every storage in
// registration order. The preferences storage is registered on first use. Nothing
// saves on its own: callers call Save after a group of writes.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lang/Delegate.h"
#include "persistence/save/ISaveStorage.h"

namespace skarvel {

class SaveStore {
public:
    using ChangedHandler = engine::Delegate<void()>;

    /// Adds a storage (once; a second registration changes nothing) and chooses Current again.
    static void RegisterStorage(const std::shared_ptr<ISaveStorage>& storage);
    /// Removes a storage; true when it was registered. Reads pass to the next storage by priority.
    static bool UnregisterStorage(const std::shared_ptr<ISaveStorage>& storage);
    /// The registered storages, in registration order.
    static const std::vector<std::shared_ptr<ISaveStorage>>& Storages();
    /// The storage that answers reads; null when none is registered.
    static std::shared_ptr<ISaveStorage> Current();
    /// The first registered storage that is a T, or null.
    template <class T>
    static std::shared_ptr<T> GetStorage() {
        for (const auto& storage : Storages())
            if (auto found = std::dynamic_pointer_cast<T>(storage)) return found;
        return nullptr;
    }

    /// Reads, answered by Current; with no storage an error is logged and the answer is neutral.
    static bool IsBusy();
    static bool HasKey(std::string_view key);
    static std::optional<std::string> GetString(std::string_view key);
    /// The text as a decimal integer; 0 when missing or not a number.
    static int32_t GetInt(std::string_view key);
    /// The text as a number in any style (invariant); 0 when missing or not a number.
    static float GetFloat(std::string_view key);
    /// Whether the text is one of the true words, ignoring case.
    static bool GetBool(std::string_view key);

    /// Writes, to every storage; a storage's error ends the write there and reaches the caller.
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int32_t value);
    /// Written in the round-trip form, so the same float reads back.
    static void SetFloat(std::string_view key, float value);
    /// The last true word, or the false text.
    static void SetBool(std::string_view key, bool value);
    static void DeleteKey(std::string_view key);
    static void Save();
    /// Clears every storage, then raises Changed once.
    static void DeleteAll();

    /// Raised after DeleteAll.
    static void add_Changed(const ChangedHandler& handler);
    static void remove_Changed(const ChangedHandler& handler);

    /// The texts that read as true.
    static const std::array<std::string_view, 4>& TrueWords();
};

} // namespace skarvel
