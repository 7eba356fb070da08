/*
 * Gives each new name the next number from one table that lives as long as the process.
 */
#include "tween/property/PropertyIds.h"

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/input/NameHash.h"

namespace skarvel {

namespace {

struct Table {
    std::unordered_map<std::string, uint32_t, engine::NameHash, std::equal_to<>> ids{{std::string(), 0u}};
};

Table& TheTable() {
    static Table table;
    return table;
}

} // namespace

uint32_t PropertyIds::Of(std::string_view name) {
    auto& ids = TheTable().ids;
    if (auto found = ids.find(name); found != ids.end()) return found->second;
    // The empty name already fills slot 0, so the size is the next free id: 1, then 2.
    const auto id = static_cast<uint32_t>(ids.size());
    ids.emplace(std::string(name), id);
    return id;
}

} // namespace skarvel
