/*
 * Keeps one process-wide record per component class, found by its type.
 */
#include "engine/scene/ComponentInfo.h"

#include <map>

namespace engine {

namespace {
std::map<std::type_index, ComponentInfo>& Registry() {
    // Never freed, so lookups still work during static destruction; map nodes don't move, so
    // returned references stay valid.
    static auto* registry = new std::map<std::type_index, ComponentInfo>();
    return *registry;
}
} // namespace

const ComponentInfo* ComponentInfo::Find(std::type_index type) {
    auto found = Registry().find(type);
    return found == Registry().end() ? nullptr : &found->second;
}

const ComponentInfo& ComponentInfo::Register(const ComponentInfo& info) {
    static uint32_t registered = 0;
    auto [at, added] = Registry().try_emplace(info.type, info);
    ComponentInfo& slot = at->second;
    // Replacing an entry keeps its serial, because ComponentAs indexes its cached offsets by it.
    const uint32_t serial = added ? registered++ : slot.serial;
    slot = info;
    slot.serial = serial;
    return slot;
}

} // namespace engine
