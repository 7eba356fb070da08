#pragma once

#include <cstdint>

namespace engine {

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction : int32_t {
    UseGlobal = 0,  ///< as Physics::queriesHitTriggers says
    Ignore = 1,     ///< never
    Collide = 2,    ///< always
};

} // namespace engine
