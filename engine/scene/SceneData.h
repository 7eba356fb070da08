#pragma once
// The runtime's record of one loaded scene; game code sees it through Scene.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

struct SceneData {
    /// Unique per scene in the process, 0 never used.
    int32_t handle = 0;
    std::string name;
    std::string path;
    int32_t buildIndex = -1;
    bool isLoaded = true;
    /// The top-level objects, in order.
    std::vector<std::shared_ptr<GameObject>> roots;
};

} // namespace engine
