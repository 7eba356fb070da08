/*
 * Keeps one table for the whole program, from enumeration type to value names, which Register
 * fills and Find reads, both under its mutex.
 */
#include "engine/runtime/EnumNames.h"

#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

struct Table {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::vector<std::pair<uint64_t, std::string>>> names;
};

// Built on first use, so a registration made during static initialisation finds it ready.
Table& TheTable() {
    static Table table;
    return table;
}

} // namespace

void EnumNames::Register(std::type_index enumType, std::vector<std::pair<uint64_t, std::string>> names) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    table.names.insert_or_assign(enumType, std::move(names));
}

// Returns a copy of the name, which stays valid after the lock is released and the type's names
// are replaced.
std::optional<std::string> EnumNames::Find(std::type_index enumType, uint64_t bits) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    auto type = table.names.find(enumType);
    if (type == table.names.end()) return std::nullopt;
    // Where several names share a value, the first one given wins.
    for (const auto& [value, name] : type->second)
        if (value == bits) return name;
    return std::nullopt;
}

} // namespace engine
