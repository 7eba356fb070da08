#pragma once
// Scene changes as the engine does them: scenes of the build list (content/build.json)
// loaded by build index or name, at once or over frames, with the engine's events.

#include <memory>
#include <string>

#include "engine/routine/AsyncOperation.h"
#include "engine/lang/Delegate.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/Scene.h"

namespace engine {

class SceneManager {
public:
    using SceneLoadedHandler = Delegate<void(Scene scene, LoadSceneMode mode)>;
    using SceneUnloadedHandler = Delegate<void(Scene scene)>;
    using ActiveSceneChangedHandler = Delegate<void(Scene previous, Scene next)>;

    /// The scene new objects go into.
    static Scene GetActiveScene();
    /// Makes a loaded scene the active one; false when it is not loaded.
    static bool SetActiveScene(const Scene& scene);
    /// A new empty scene, loaded beside the others.
    static Scene CreateScene(const std::string& name);
    /// Number of loaded scenes (the persistent one not counted).
    static int32_t sceneCount();
    /// A loaded scene by index in load order; ArgumentOutOfRangeError outside 0 to sceneCount - 1.
    static Scene GetSceneAt(int32_t index);
    /// Number of scenes in the build list.
    static int32_t sceneCountInBuildSettings();

    /// Loads a build scene: at once outside a frame, at the start of the next frame inside one.
    /// The returned scene is valid once loaded; an unknown scene logs an error and gives an invalid one.
    static Scene LoadScene(int32_t sceneBuildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// LoadScene by the scene's name or path in the build list.
    static Scene LoadScene(const std::string& sceneName, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads a build scene over the next frames; null (and an error logged) when it is not in the build.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int32_t sceneBuildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    /// LoadSceneAsync by the scene's name or path in the build list.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& sceneName,
                                                          LoadSceneMode mode = LoadSceneMode::Single);

    /// Raised after a scene's objects got Awake and OnEnable.
    static void add_sceneLoaded(const SceneLoadedHandler& handler);
    static void remove_sceneLoaded(const SceneLoadedHandler& handler);
    /// Raised after a scene's objects were destroyed.
    static void add_sceneUnloaded(const SceneUnloadedHandler& handler);
    static void remove_sceneUnloaded(const SceneUnloadedHandler& handler);
    /// Raised when another scene becomes the active one.
    static void add_activeSceneChanged(const ActiveSceneChangedHandler& handler);
    static void remove_activeSceneChanged(const ActiveSceneChangedHandler& handler);

    /// For the scene loader: raises the events.
    static void RaiseSceneLoaded(Scene scene, LoadSceneMode mode);
    static void RaiseSceneUnloaded(Scene scene);
    static void RaiseActiveSceneChanged(Scene previous, Scene next);
};

} // namespace engine
