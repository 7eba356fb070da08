#pragma once
// A handle to a loaded scene; it stays valid (and compares equal) while the scene is loaded.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

class GameObject;
struct SceneData;

class Scene {
public:
    Scene() = default;
    explicit Scene(int32_t handle) : handle_(handle) {}

    /// True while the scene is loaded in the current runtime.
    bool IsValid() const;
    /// The scene's name ("" when invalid).
    std::string name() const;
    /// The scene's asset path ("" when it has none).
    std::string path() const;
    /// Index in the build's scene list, -1 when it is not in the list.
    int32_t buildIndex() const;
    /// True while loaded.
    bool isLoaded() const;
    /// Number of top-level objects.
    int32_t rootCount() const;
    /// The top-level objects in order.
    std::vector<Ref<GameObject>> GetRootGameObjects() const;
    /// The runtime's identity of the scene.
    int32_t handle() const { return handle_; }
    /// The runtime's record, or null when the scene is gone.
    SceneData* Data() const;

    bool operator==(const Scene& other) const { return handle_ == other.handle_; }

private:
    int32_t handle_ = 0;
};

} // namespace engine
