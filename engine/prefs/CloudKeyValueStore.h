#pragma once
// engine::CloudKeyValueStore: the cloud key-value store's stand-in, a second SQLite
// file with the same pending-until-synchronised model as the preferences store.
// Changes "from another device" are raised by tests through SimulateExternalChange.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/collections/Dictionary.h"
#include "engine/prefs/KeyValueFile.h"
#include "engine/lang/Box.h"
#include "engine/lang/MulticastDelegate.h"

namespace engine {

/// Why the store changed from outside.
enum CloudChangeReason : int {
    CloudServerChange = 0,
    CloudInitialSyncChange = 1,
    CloudQuotaViolationChange = 2,
    CloudAccountChange = 3,
};

class CloudKeyValueStore {
public:
    using ExternalChange = MulticastDelegate<void(int reason, const std::vector<std::string>& keys)>;

    /// A store in memory, written nowhere.
    CloudKeyValueStore();
    /// Opens or creates the store file; an unreadable file is reported and moved aside.
    explicit CloudKeyValueStore(std::filesystem::path file);

    /// Sets the key to a string.
    void SetString(std::string_view key, std::string_view value);
    /// Sets the key to a 64-bit integer.
    void SetLong(std::string_view key, int64_t value);
    /// Sets the key to a double.
    void SetDouble(std::string_view key, double value);
    /// Sets the key to a bool.
    void SetBool(std::string_view key, bool value);
    /// Sets the key to bytes.
    void SetData(std::string_view key, std::vector<uint8_t> value);

    /// The key's string; nothing when it is missing or not a string.
    std::optional<std::string> GetString(std::string_view key) const;
    /// The key's number as an integer (doubles truncate); 0 when missing or not a number.
    int64_t GetLong(std::string_view key) const;
    /// The key's number as a double; 0 when missing or not a number.
    double GetDouble(std::string_view key) const;
    /// The key's number as a bool (non-zero is true); false when missing or not a number.
    bool GetBool(std::string_view key) const;
    /// The key's bytes; nothing when it is missing or not bytes.
    std::optional<std::vector<uint8_t>> GetData(std::string_view key) const;

    /// Removes the key.
    void Remove(std::string_view key);
    /// Writes every pending change in one transaction; false (logged) when it failed.
    bool Synchronize();
    /// Every key with its value, in key order (bytes box as std::vector<uint8_t>).
    Dictionary<std::string, Box> DictionaryRepresentation() const;

    /// Raised when the store changed from outside, with the reason and the changed keys.
    ExternalChange& DidChangeExternally() noexcept { return didChangeExternally_; }
    /// Raises DidChangeExternally as a change from outside would (for tests).
    void SimulateExternalChange(int reason, const std::vector<std::string>& keys);
    /// Makes the next Synchronize fail as a full store does (for tests).
    void InjectStoreFull();

private:
    KeyValueFile file_;
    ExternalChange didChangeExternally_;
};

} // namespace engine
