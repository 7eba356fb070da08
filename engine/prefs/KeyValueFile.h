#pragma once
// engine::KeyValueFile: the storage under the preferences and cloud stores. One
// SQLite table of (key, type, value) rows; writes stay pending in memory until
// Commit writes them all in one transaction, and reads see pending writes first.
// A file that is not a readable store is reported, moved aside and replaced by a
// fresh one, never silently emptied.

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

/// A stored value: the owner's type code and the SQLite value it is kept as.
struct StoredValue {
    int32_t type = 0;
    std::variant<int64_t, double, std::string, std::vector<uint8_t>> data;

    bool operator==(const StoredValue&) const = default;
};

/// The value of a found row when it has the owner's type code and is kept as a V; nothing otherwise.
template <class V>
std::optional<V> HeldAs(const std::optional<StoredValue>& value, int32_t type) {
    const V* held = value && value->type == type ? std::get_if<V>(&value->data) : nullptr;
    return held ? std::optional<V>(*held) : std::nullopt;
}

/// How a commit ended.
enum class CommitResult { Committed, StoreFull, Failed };

class KeyValueFile {
public:
    /// A store that lives only in memory; table is a fixed identifier of the owner's.
    explicit KeyValueFile(std::string table);
    /// Opens or creates the store file (and its folder); throws IOError when it cannot be opened.
    KeyValueFile(std::filesystem::path file, std::string table);
    /// Commits what is pending, logging a failure: a clean shutdown keeps every write.
    ~KeyValueFile();
    KeyValueFile(const KeyValueFile&) = delete;
    KeyValueFile& operator=(const KeyValueFile&) = delete;

    /// The value of a key, pending writes first.
    std::optional<StoredValue> Find(std::string_view key) const;
    /// Sets a key's value and type (pending until Commit).
    void Set(std::string_view key, StoredValue value);
    /// Removes a key (pending until Commit).
    void Remove(std::string_view key);
    /// Removes every key (pending until Commit).
    void Clear();
    /// Every present key with its value, in key order.
    std::map<std::string, StoredValue, std::less<>> All() const;
    /// Writes every pending change in one transaction; on failure the file keeps its old
    /// contents and the changes stay pending. The message of a failure goes to failureMessage.
    CommitResult Commit(std::string* failureMessage = nullptr);
    /// Makes the next Commit fail as a full disk would, after it began writing.
    void InjectStoreFull();

    /// The store file; empty for a store in memory.
    const std::filesystem::path& File() const noexcept { return file_; }

private:
    void OpenFile();
    void Open();
    void CheckSchema();
    void Load();
    void Close() noexcept;

    std::filesystem::path file_;
    std::string table_;
    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
    std::map<std::string, StoredValue, std::less<>> saved_;
    // nullopt marks a removal.
    std::map<std::string, std::optional<StoredValue>, std::less<>> pending_;
    bool cleared_ = false;
    bool injectFull_ = false;
};

} // namespace engine
