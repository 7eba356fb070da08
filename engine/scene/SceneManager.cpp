/*
 * Checks scene requests against the build settings, passes loads to the runtime's queue and keeps
 * the scene events. Names are turned into build indices and then take the same path as index
 * requests. A scene that is not in the build is logged and yields an empty Scene or a null
 * operation, without an exception. The queue calls back into the Raise methods while it activates
 * a scene. The persistent scene is hidden from counting and indexing and cannot be made active.
 */
#include "engine/scene/SceneManager.h"

#include "engine/console/Debug.h"
#include "engine/content/BuildSettings.h"
#include "engine/lang/MulticastDelegate.h"
#include "engine/runtime/Runtime.h"
#include "engine/lang/StaticState.h"
#include "engine/scene/SceneLoadQueue.h"

namespace engine {

namespace {

// The handlers belong to the process and not to a Runtime, so they stay subscribed until removed
// or cleared by the reset below.
struct Events {
    MulticastDelegate<void(Scene, LoadSceneMode)> sceneLoaded;
    MulticastDelegate<void(Scene)> sceneUnloaded;
    MulticastDelegate<void(Scene, Scene)> activeSceneChanged;
};

// Created on first use and never deleted, so it can be reached during static initialisation and at
// exit.
Events& Hooks() {
    static auto* events = new Events();
    return *events;
}

// Registered during static initialisation. The first callback clears the events and the second
// reports whether they are empty, so an event added to Events must be added to both.
[[maybe_unused]] const bool resetRegistered = StaticState::Register(
    "SceneManager",
    [] {
        Hooks().sceneLoaded.Clear();
        Hooks().sceneUnloaded.Clear();
        Hooks().activeSceneChanged.Clear();
    },
    [] { return Hooks().sceneLoaded.IsEmpty() && Hooks().sceneUnloaded.IsEmpty() && Hooks().activeSceneChanged.IsEmpty(); });

// Builds a new list on each call, in the runtime's order. A position in it is not a build index.
std::vector<SceneData*> RegularScenes() {
    auto& runtime = Runtime::Require();
    std::vector<SceneData*> scenes;
    for (SceneData* scene : runtime.LoadedScenes())
        if (scene != &runtime.PersistentScene()) scenes.push_back(scene);
    return scenes;
}

// The build index of a scene name or path; -1 with the engine's error when it is not in the build.
int32_t BuildIndexOf(const std::string& sceneName) {
    const int32_t index = BuildSettings::Current().IndexOf(sceneName);
    if (index < 0)
        Debug::LogError("Scene '" + sceneName +
                        "' couldn't be loaded because it has not been added to the build settings or the "
                        "AssetBundle has not been loaded.");
    return index;
}

bool CheckBuildIndex(int32_t index) {
    if (index >= 0 && index < BuildSettings::Current().sceneCount()) return true;
    Debug::LogError("Scene with build index: " + std::to_string(index) +
                    " couldn't be loaded because it has not been added to the build settings.");
    return false;
}

// A throwing handler is logged here and goes no further, so a scene activation still raises its
// later events and completes its operation.
template <class F>
void RaiseGuarded(F&& raise) {
    try {
        raise();
    } catch (...) {
        Debug::LogCurrentException();
    }
}

} // namespace

Scene SceneManager::GetActiveScene() { return Scene(Runtime::Require().ActiveScene().handle); }

bool SceneManager::SetActiveScene(const Scene& scene) {
    auto& runtime = Runtime::Require();
    SceneData* data = scene.Data();
    // A handle without a loaded scene, or the persistent scene, is refused with false and changes
    // nothing.
    if (!data || !data->isLoaded || data == &runtime.PersistentScene()) return false;
    const Scene previous = GetActiveScene();
    runtime.SetActiveScene(*data);
    // Choosing the scene that is already active still returns true but raises no event.
    if (!(previous == scene)) RaiseActiveSceneChanged(previous, scene);
    return true;
}

Scene SceneManager::CreateScene(const std::string& name) { return Scene(Runtime::Require().CreateScene(name).handle); }

int32_t SceneManager::sceneCount() { return static_cast<int32_t>(RegularScenes().size()); }

Scene SceneManager::GetSceneAt(int32_t index) {
    const auto scenes = RegularScenes();
    // With two regular scenes, 0 and 1 are accepted while -1 and 2 throw. The sign is tested
    // before the cast to an unsigned type.
    if (index < 0 || static_cast<size_t>(index) >= scenes.size()) throw ArgumentOutOfRangeError("index");
    return Scene(scenes[static_cast<size_t>(index)]->handle);
}

int32_t SceneManager::sceneCountInBuildSettings() { return BuildSettings::Current().sceneCount(); }

// The returned handle can be ahead of its scene: when the load has to wait in the queue, IsValid()
// is false until activation. It stays false if the load fails.
Scene SceneManager::LoadScene(int32_t sceneBuildIndex, LoadSceneMode mode) {
    if (!CheckBuildIndex(sceneBuildIndex)) return Scene();
    int32_t handle = 0;
    Runtime::Require().SceneLoads().Queue(sceneBuildIndex, mode, true, handle);
    return Scene(handle);
}

Scene SceneManager::LoadScene(const std::string& sceneName, LoadSceneMode mode) {
    const int32_t index = BuildIndexOf(sceneName);
    return index < 0 ? Scene() : LoadScene(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int32_t sceneBuildIndex, LoadSceneMode mode) {
    if (!CheckBuildIndex(sceneBuildIndex)) return nullptr;
    int32_t handle = 0;
    // The reserved handle is dropped here, so the caller follows the load through its operation or
    // the sceneLoaded event.
    return Runtime::Require().SceneLoads().Queue(sceneBuildIndex, mode, false, handle);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& sceneName, LoadSceneMode mode) {
    const int32_t index = BuildIndexOf(sceneName);
    return index < 0 ? nullptr : LoadSceneAsync(index, mode);
}

void SceneManager::add_sceneLoaded(const SceneLoadedHandler& handler) { Hooks().sceneLoaded.Add(handler); }
void SceneManager::remove_sceneLoaded(const SceneLoadedHandler& handler) { Hooks().sceneLoaded.Remove(handler); }
void SceneManager::add_sceneUnloaded(const SceneUnloadedHandler& handler) { Hooks().sceneUnloaded.Add(handler); }
void SceneManager::remove_sceneUnloaded(const SceneUnloadedHandler& handler) { Hooks().sceneUnloaded.Remove(handler); }
void SceneManager::add_activeSceneChanged(const ActiveSceneChangedHandler& handler) {
    Hooks().activeSceneChanged.Add(handler);
}
void SceneManager::remove_activeSceneChanged(const ActiveSceneChangedHandler& handler) {
    Hooks().activeSceneChanged.Remove(handler);
}

void SceneManager::RaiseSceneLoaded(Scene scene, LoadSceneMode mode) {
    RaiseGuarded([&] { Hooks().sceneLoaded.Invoke(scene, mode); });
}

// SceneLoadQueue raises this after unloading the scene, so handlers should compare the handle with
// one kept earlier and not count on reading the scene's data.
void SceneManager::RaiseSceneUnloaded(Scene scene) {
    RaiseGuarded([&] { Hooks().sceneUnloaded.Invoke(scene); });
}

// Raised by SetActiveScene and by loads in Single mode. In a load, the previous scene has normally
// been unloaded by then; an additive load does not raise it.
void SceneManager::RaiseActiveSceneChanged(Scene previous, Scene next) {
    RaiseGuarded([&] { Hooks().activeSceneChanged.Invoke(previous, next); });
}

} // namespace engine
