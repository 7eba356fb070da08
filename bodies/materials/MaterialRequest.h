#pragma once

#include <cstdint>
#include <string>

namespace skarvel {

/// One user's wish for a physic material id, until Expiry (game time; negative: for good).
struct MaterialRequest {
    std::string Key;
    int32_t Id = 0;
    float Expiry = -1.0f;
};

} // namespace skarvel
