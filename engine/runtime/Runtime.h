#pragma once
// All engine state of one play session: scenes, clocks, the per-frame lists,
// routines, pending destruction, the layer collision table and the engine systems
// (input, physics, rendering, GUI), which it owns, starts and stops in order.
// Static facades (Time, SceneManager, Application, Physics) reach the current
// runtime through one process-wide pointer. Tearing a runtime down destroys
// everything in the engine's order and then resets all registered process state.

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/routine/CoroutineScheduler.h"
#include "engine/runtime/BehaviourList.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/runtime/FramePhase.h"
#include "engine/scene/SceneData.h"
#include "engine/time/TimeState.h"

namespace engine {

class SceneLoadQueue;

class Runtime {
public:
    /// Makes this the current runtime; only one exists at a time.
    Runtime();
    /// Quits (if not done), destroys every object, resets process state, and clears the current pointer.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The current runtime, or null.
    static Runtime* Current() noexcept;
    /// The current runtime; InvalidOperationError when there is none.
    static Runtime& Require();

    /// Runs one frame (nothing once the application has quit).
    void Step();
    /// Runs frames frames.
    void Step(int frames);
    /// Runs frames until at least seconds of real time have passed on the stepped clock.
    void StepSeconds(double seconds);

    /// The clocks.
    TimeState& time() noexcept { return time_; }
    const TimeState& time() const noexcept { return time_; }
    /// Switches between the stepped and the wall clock.
    void SetClock(ClockMode mode);

    /// Calls OnApplicationQuit on the scripts of active objects, runs the quit hooks, destroys everything.
    void Quit();
    /// Asks for Quit at the end of the current frame (at once outside a frame).
    void RequestQuit();
    /// True once Quit has run.
    bool HasQuit() const noexcept { return quit_; }
    /// True while the frame loop runs a frame.
    bool InFrame() const noexcept { return inFrame_; }

    /// The active scene (new objects go here).
    SceneData& ActiveScene();
    /// The scene of objects that survive scene changes.
    SceneData& PersistentScene() { return *persistent_; }
    /// A loaded scene by handle, or null.
    SceneData* FindScene(int32_t handle);
    /// Loaded scenes: the regular ones in load order, then the persistent one.
    std::vector<SceneData*> LoadedScenes();
    /// Creates an empty loaded scene (under a handle from ReserveSceneHandle, or a new one).
    SceneData& CreateScene(std::string name, int32_t handle = 0);
    /// A handle for a scene that will be created later (a load in progress).
    int32_t ReserveSceneHandle() { return nextSceneHandle_++; }
    /// Scene loads from content, in request order.
    SceneLoadQueue& SceneLoads() { return *loads_; }
    /// Makes a loaded scene the active one.
    void SetActiveScene(SceneData& scene);
    /// Destroys a scene's objects (OnDisable then OnDestroy) and forgets the scene; its handle
    /// still answers name and path (not loaded) until the next frame begins.
    void UnloadScene(SceneData& scene);

    /// The scripts that get a per-frame callback.
    BehaviourList& List(FrameList which) { return lists_[static_cast<size_t>(which)]; }
    /// Routines.
    CoroutineScheduler& Scheduler() { return scheduler_; }
    /// Queues a script for its Start before its first update.
    void QueueStart(MonoBehaviour& behaviour);
    /// Runs the queued Start calls (also those queued meanwhile).
    void RunPendingStarts();
    /// Destroys object at the end of the update loop once game time reaches atTime.
    void ScheduleDestroy(const Ref<Object>& object, double atTime);

    /// Whether collisions between two layers are ignored (the layer collision matrix).
    bool IgnoresLayerCollision(int32_t layer1, int32_t layer2) const;
    void SetIgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore);
    /// The layer collision matrix as rows of ignore bits, one row per layer (the physics filter's fast path).
    const std::array<uint32_t, 32>& IgnoredLayerRows() const noexcept { return ignoredLayers_; }

    /// Keeps a destroyed object's memory until the end of the frame (of the next one, outside a frame),
    /// so later code of the frame can still reach its plain members (see Ref).
    void KeepUntilFrameEnd(std::shared_ptr<Object> destroyed) { destroyedThisFrame_.push_back(std::move(destroyed)); }

    /// Adds a system at the end of the start order and starts it; one system per type.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& added = *system;
        AddSystem(typeid(T), std::move(system));
        return added;
    }
    /// The system of type T, or null.
    template <class T>
    T* FindSystem() const noexcept {
        for (const auto& entry : systems_)
            if (entry.type == typeid(T)) return static_cast<T*>(entry.system.get());
        return nullptr;
    }
    /// The system of type T; InvalidOperationError when the runtime has none.
    template <class T>
    T& GetSystem() const {
        if (T* system = FindSystem<T>()) return *system;
        MissingSystem(typeid(T));
    }

    /// Adds work at a point of the frame loop.
    void AddPhaseHook(FramePhase phase, std::function<void()> hook);
    /// Adds work run by Quit after OnApplicationQuit and before objects are destroyed (saving preferences).
    void AddQuitHook(std::function<void()> hook);

private:
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };
    void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
    [[noreturn]] static void MissingSystem(std::type_index type);

    void BeginFrame();
    void RunFixedSteps();
    void RunHooks(FramePhase phase);
    void RunDueDestroys();
    void DestroyAllScenes();

    struct PendingDestroy {
        Ref<Object> object;
        double atTime;
    };

    TimeState time_;
    std::chrono::steady_clock::time_point wallStart_;
    std::array<BehaviourList, static_cast<size_t>(FrameList::Count)> lists_{
        BehaviourList(FrameList::FixedUpdate), BehaviourList(FrameList::Update), BehaviourList(FrameList::LateUpdate),
        BehaviourList(FrameList::OnGUI)};
    CoroutineScheduler scheduler_;
    std::vector<std::shared_ptr<MonoBehaviour>> startQueue_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<std::unique_ptr<SceneData>> scenes_;
    std::unique_ptr<SceneData> persistent_;
    std::vector<std::unique_ptr<SceneData>> unloaded_;  // kept for the handles of events about them
    SceneData* active_ = nullptr;
    std::unique_ptr<SceneLoadQueue> loads_;
    int32_t nextSceneHandle_ = 1;
    std::array<uint32_t, 32> ignoredLayers_{};
    std::vector<SystemEntry> systems_;
    std::vector<std::shared_ptr<Object>> destroyedThisFrame_;
    std::array<std::vector<std::function<void()>>, static_cast<size_t>(FramePhase::Count)> hooks_;
    std::vector<std::function<void()>> quitHooks_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool quit_ = false;
};

} // namespace engine
