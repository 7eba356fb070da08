#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/GameObject.h"

namespace skarvel {

/// A prefab the pool creates ahead of time, and how many.
struct PoolEntry {
    engine::Ref<engine::GameObject> Prefab;
    int32_t Count = 0;

    std::string ToString() const { return "skarvel.PoolEntry"; }
    bool operator==(const PoolEntry&) const = default;
};

} // namespace skarvel
