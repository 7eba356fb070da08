/*
 * Takes scene loads through reading, building and activation, and touches the runtime's loaded
 * scenes only in the last of these. Queued loads go through RunStage, which logs a failure and
 * ends the operation. LoadNow calls the same three steps directly, bypassing the queue and letting
 * exceptions reach its caller.
 */
#include "engine/scene/SceneLoadQueue.h"

#include "engine/console/Debug.h"
#include "engine/content/BuildSettings.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/SceneFileReader.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

// The engine's progress figures: reading, then built and waiting for activation at 0.9.
constexpr float kReadProgress = 0.3f;
constexpr float kBuiltProgress = 0.9f;

} // namespace

std::shared_ptr<AsyncOperation> SceneLoadQueue::Queue(int32_t buildIndex, LoadSceneMode mode, bool immediate,
                                                      int32_t& handle) {
    Load load;
    load.buildIndex = buildIndex;
    load.mode = mode;
    load.immediate = immediate;
    // The handle is reserved before the scene exists, so the caller can hold it at once; Activate
    // later creates the scene under the same number.
    load.handle = Runtime::Require().ReserveSceneHandle();
    load.operation = std::make_shared<AsyncOperation>();
    handle = load.handle;
    // A separate copy is needed because load is moved into the queue, and Advance may finish and
    // drop it before the return.
    auto operation = load.operation;
    queue_.push_back(std::move(load));
    // Runs at once only outside a frame and with nothing ahead of it; otherwise the load waits for
    // a later Advance, which keeps request order.
    if (immediate && queue_.size() == 1 && !Runtime::Require().InFrame()) Advance();
    return operation;
}

Scene SceneLoadQueue::LoadNow(int32_t buildIndex, LoadSceneMode mode) {
    Load load;
    load.buildIndex = buildIndex;
    load.mode = mode;
    load.handle = Runtime::Require().ReserveSceneHandle();
    load.operation = std::make_shared<AsyncOperation>();
    // An exception from reading or building leaves before Activate, so the current scenes stay as
    // they were.
    Read(load);
    Build(load);
    Activate(load);
    return Scene(load.handle);
}

void SceneLoadQueue::Advance() {
    if (queue_.empty()) return;
    // Activation raises events whose handlers may queue more loads: work on a load taken out.
    Load load = std::move(queue_.front());
    queue_.pop_front();
    bool over = false;
    // An immediate load runs all its stages in this one call, any other load just one.
    do {
        over = RunStage(load);
    } while (!over && load.immediate);
    // An unfinished load returns to the front, ahead of those queued meanwhile. One still waiting
    // for permission to activate thus holds back all loads behind it.
    if (!over) queue_.push_front(std::move(load));
}

bool SceneLoadQueue::RunStage(Load& load) {
    try {
        switch (load.stage) {
            case 0:
                Read(load);
                load.operation->SetProgress(kReadProgress);
                ++load.stage;
                return false;
            case 1:
                Build(load);
                load.operation->SetProgress(kBuiltProgress);
                ++load.stage;
                return false;
            default:
                // The stage is not advanced, so the flag is tested again at the next Advance.
                // Immediate loads ignore it.
                if (!load.operation->allowSceneActivation && !load.immediate) return false;
                Activate(load);
                return true;
        }
    } catch (const std::exception& error) {
        Debug::LogError(std::string("Scene load failed: ") + error.what());
    }
    // A failed load ends its operation so that nothing waits for it forever; no scene changed.
    load.operation->Complete();
    // Counting a failed load as over keeps Advance from putting it back in the queue.
    return true;
}

void SceneLoadQueue::Read(Load& load) {
    load.description = SceneFileReader::ReadScene(BuildSettings::Current().ScenePath(load.buildIndex));
}

void SceneLoadQueue::Build(Load& load) { load.roots = SceneBuilder::Build(load.description); }

void SceneLoadQueue::Activate(Load& load) {
    auto& runtime = Runtime::Require();
    const BuildSettings& build = BuildSettings::Current();
    // Kept as a handle because the old scene's record may be gone when the change is announced.
    const Scene previousActive(runtime.ActiveScene().handle);
    std::vector<int32_t> old;
    if (load.mode == LoadSceneMode::Single)
        for (SceneData* scene : runtime.LoadedScenes())
            if (scene != &runtime.PersistentScene()) old.push_back(scene->handle);

    // The old handles are collected before this call, so the new scene cannot end up on the list
    // to unload.
    SceneData& created = runtime.CreateScene(build.SceneName(load.buildIndex), load.handle);
    created.path = build.ScenePath(load.buildIndex);
    created.buildIndex = load.buildIndex;
    const Scene scene(created.handle);

    // The old scenes' objects get OnDisable then OnDestroy, then each scene's unload is announced.
    for (int32_t handle : old)
        if (SceneData* data = runtime.FindScene(handle)) runtime.UnloadScene(*data);
    // A second pass, so the unloading of all the old scenes is behind us when the first handler
    // runs.
    for (int32_t handle : old) SceneManager::RaiseSceneUnloaded(Scene(handle));

    if (load.mode == LoadSceneMode::Single) {
        runtime.SetActiveScene(created);
        runtime.time().levelLoadTime = runtime.time().time;
    }
    auto roots = std::move(load.roots);
    // Roots join after the old scenes are unloaded and, in Single mode, after the new scene became
    // active, so code run by AddRoot finds it active.
    for (const auto& root : roots) Lifecycle::AddRoot(created, root);
    if (load.mode == LoadSceneMode::Single) SceneManager::RaiseActiveSceneChanged(previousActive, scene);
    SceneManager::RaiseSceneLoaded(scene, load.mode);
    // Completed last, so whoever waits on the operation continues after the sceneLoaded handlers
    // have run.
    load.operation->Complete();
}

} // namespace engine
