#pragma once
// A backend of the save store: text values under text keys.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skarvel {

class ISaveStorage {
public:
    virtual ~ISaveStorage() = default;

    /// Rank among storages; the highest answers the store's reads.
    virtual int32_t Priority() const = 0;
    /// True while the storage cannot answer yet.
    virtual bool IsBusy() const = 0;
    /// Whether the key holds a value.
    virtual bool HasKey(std::string_view key) = 0;
    /// The stored text, or none.
    virtual std::optional<std::string> GetString(std::string_view key) = 0;
    /// Stores the text.
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    /// Removes the key.
    virtual void DeleteKey(std::string_view key) = 0;
    /// Makes pending writes durable.
    virtual void Save() = 0;
    /// Removes every key.
    virtual void DeleteAll() = 0;
};

} // namespace skarvel
