#include "engine/scene/SceneManager.h"

#include "engine/runtime/Runtime.h"

namespace engine {

Scene SceneManager::GetActiveScene() { return Scene(Runtime::Require().ActiveScene().handle); }

bool SceneManager::SetActiveScene(const Scene& scene) {
    SceneData* data = scene.Data();
    if (!data || data == &Runtime::Require().PersistentScene()) return false;
    Runtime::Require().SetActiveScene(*data);
    return true;
}

Scene SceneManager::CreateScene(const std::string& name) { return Scene(Runtime::Require().CreateScene(name).handle); }

Scene SceneManager::LoadScene(const std::string& name) {
    auto& runtime = Runtime::Require();
    // The old scenes' objects get OnDisable then OnDestroy before the new scene exists.
    std::vector<int32_t> old;
    for (SceneData* scene : runtime.LoadedScenes())
        if (scene != &runtime.PersistentScene()) old.push_back(scene->handle);
    SceneData& created = runtime.CreateScene(name);
    runtime.SetActiveScene(created);
    for (int32_t handle : old)
        if (SceneData* scene = runtime.FindScene(handle)) runtime.UnloadScene(*scene);
    runtime.time().levelLoadTime = runtime.time().time;
    return Scene(created.handle);
}

} // namespace engine
