#pragma once
// Scene changes as the engine does them; content loading from files builds on this.

#include <string>

#include "engine/scene/Scene.h"

namespace engine {

class SceneManager {
public:
    /// The scene new objects go into.
    static Scene GetActiveScene();
    /// Makes a loaded scene the active one; false when it is not loaded.
    static bool SetActiveScene(const Scene& scene);
    /// A new empty scene, loaded beside the others.
    static Scene CreateScene(const std::string& name);
    /// Replaces the loaded scenes by a new empty one of that name; persistent objects stay.
    static Scene LoadScene(const std::string& name);
};

} // namespace engine
