#include "engine/scene/ComponentInfo.h"

#include <map>

namespace engine {

namespace {
std::map<std::type_index, ComponentInfo>& Registry() {
    static auto* registry = new std::map<std::type_index, ComponentInfo>();
    return *registry;
}
} // namespace

const ComponentInfo* ComponentInfo::Find(std::type_index type) {
    auto found = Registry().find(type);
    return found == Registry().end() ? nullptr : &found->second;
}

const ComponentInfo& ComponentInfo::Register(const ComponentInfo& info) {
    auto& slot = Registry()[info.type];
    slot = info;
    return slot;
}

} // namespace engine
