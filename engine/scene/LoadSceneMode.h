#pragma once

#include <cstdint>

namespace engine {

/// How a scene load treats the scenes already loaded.
enum class LoadSceneMode : int32_t {
    Single = 0,    ///< unloads every loaded scene (persistent objects stay) and makes the new one active
    Additive = 1,  ///< adds the scene beside the loaded ones
};

} // namespace engine
