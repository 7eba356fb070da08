#pragma once

#include <cstdint>
#include <string>

namespace skarvel {

/// One row of a physics object's impact table: from this speed on, this interaction code.
struct ImpactEntry {
    float MinSpeed = 0.0f;
    int32_t Code = 0;

    std::string ToString() const { return "skarvel.ImpactEntry"; }
    bool operator==(const ImpactEntry&) const = default;
};

} // namespace skarvel
