/*
 * Drives a play session frame by frame and owns its scenes, systems and clocks. Step advances the
 * clocks, runs the fixed steps that are due, then goes through script callbacks, waiting routines,
 * destruction and phase hooks in a set order. Scripts awaiting Start and objects awaiting
 * destruction sit in queues that are drained at set points of the frame. One runtime can be
 * current at a time, and a quit requested inside a frame waits until that frame ends.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/console/Debug.h"
#include "engine/lang/StaticState.h"
#include "engine/lang/Type.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneLoadQueue.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

Runtime* current = nullptr;

// Stepped clocks add up fractions of a second; a tick of slack keeps a due step from slipping a frame.
constexpr double kTimeSlack = 1e-9;

void CheckLayer(int32_t layer) {
    if (layer < 0 || layer > 31) throw ArgumentError("Layer numbers must be between 0 and 31");
}

// Logs an exception from one hook or system and swallows it, so the ones after it still run.
template <class F>
void Guarded(F&& work) {
    try {
        work();
    } catch (...) {
        Debug::LogCurrentException();
    }
}

} // namespace

Runtime::Runtime() {
    if (current) throw InvalidOperationError("Another engine runtime is running.");
    // Set before the scenes and systems are made, so code they run can already reach the runtime
    // and its clocks.
    current = this;
    detail::activeClocks = &time_;
    wallStart_ = std::chrono::steady_clock::now();
    persistent_ = std::make_unique<SceneData>();
    persistent_->handle = nextSceneHandle_++;
    persistent_->name = "DontDestroyOnLoad";
    active_ = &CreateScene("Scene");
    loads_ = std::make_unique<SceneLoadQueue>();
    Application::set_isPlaying(true);
    AddEngineSystems(*this);
}

void Runtime::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
    if (quit_) throw InvalidOperationError("A system cannot join a runtime that has quit.");
    for (const auto& entry : systems_)
        if (entry.type == type) throw InvalidOperationError("The runtime already has a system of this type.");
    systems_.push_back({type, std::move(system)});
    // Started only once it is stored, so the system is already part of the runtime during its own
    // Start.
    systems_.back().system->Start(*this);
}

void Runtime::MissingSystem(std::type_index type) {
    throw InvalidOperationError("The runtime has no system of type " + Type(type).FullName() + ".");
}

Runtime::~Runtime() {
    // Ends the session while the systems still exist; does nothing if it has already quit.
    Quit();
    for (auto& list : lists_) list.Clear();
    startQueue_.clear();
    pendingDestroys_.clear();
    loads_.reset();
    scenes_.clear();
    unloaded_.clear();
    persistent_.reset();
    destroyedThisFrame_.clear();
    // Systems go after the last object that could still reach them, the latest started first.
    while (!systems_.empty()) systems_.pop_back();
    // Cleared only now, so destructors that run during the teardown above can still reach the
    // runtime.
    current = nullptr;
    detail::activeClocks = &detail::idleClocks;
    StaticState::ResetAll();
}

Runtime* Runtime::Current() noexcept { return current; }

Runtime& Runtime::Require() {
    if (!current) throw InvalidOperationError("No engine runtime is running.");
    return *current;
}

// ---- the frame ------------------------------------------------------------

void Runtime::BeginFrame() {
    double real = time_.frameTime;
    if (time_.clock == ClockMode::Wall) {
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
        real = now - time_.realtime;
        time_.realtime = now;
    } else {
        time_.realtime += real;
    }
    // A captureFramerate of 25 makes the frame count as 0.04 s whatever the clock measured;
    // realtime still follows the clock.
    const double unscaled = time_.captureFramerate > 0 ? 1.0 / time_.captureFramerate : real;
    time_.unscaledDeltaTime = unscaled;
    time_.unscaledTime += unscaled;
    // The cap applies to scaled time only: a 0.5 s frame with a maximum of 0.1 and a time scale of
    // 2 gives a deltaTime of 0.2, while unscaledDeltaTime stays 0.5.
    time_.deltaTime = std::min(unscaled, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    // Moves a fifth of the way towards the new value, so 0.02 followed by a 0.07 frame gives 0.03.
    // The first frame has no history and is taken as it is.
    time_.smoothDeltaTime =
        time_.frameCount == 1 ? time_.deltaTime : time_.smoothDeltaTime + (time_.deltaTime - time_.smoothDeltaTime) * 0.2;
}

void Runtime::RunFixedSteps() {
    const double frameStartUnscaled = time_.unscaledTime - time_.unscaledDeltaTime;
    const double frameStartTime = time_.time - time_.deltaTime;
    // Runs as many steps as fit, possibly none. With fixedTime 0.10, a step of 0.02 and time 0.15,
    // steps run at 0.12 and 0.14, and the remaining 0.01 carries over to later frames.
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + kTimeSlack) {
        time_.fixedTime += time_.fixedDeltaTime;
        // A time scale of 0 cannot be divided by, so the unscaled values then keep what they had.
        if (time_.timeScale > 0.0) {
            time_.fixedUnscaledDeltaTime = time_.fixedDeltaTime / time_.timeScale;
            // Maps the step back to unscaled time: at a time scale of 0.5, a step 0.01 after the
            // frame's start lies 0.02 after it unscaled. The result is capped at the frame's own
            // unscaled time.
            time_.fixedUnscaledTime =
                std::min(time_.unscaledTime, frameStartUnscaled + (time_.fixedTime - frameStartTime) / time_.timeScale);
        }
        time_.inFixedTimeStep = true;
        List(FrameList::FixedUpdate).Run([](MonoBehaviour& script) { script.FixedUpdate(); });
        RunHooks(FramePhase::FixedAnimation);
        RunHooks(FramePhase::Physics);
        scheduler_.ResumeAfterFixedStep();
        RunPendingStarts();
        time_.inFixedTimeStep = false;
    }
}

void Runtime::Step() {
    if (quit_) return;
    if (inFrame_) throw InvalidOperationError("A frame cannot be stepped from inside a frame.");
    inFrame_ = true;
    BeginFrame();
    // Scenes unloaded since the last frame began are freed here, not at the unload, so pointers to
    // them last until this point.
    unloaded_.clear();
    RunHooks(FramePhase::Input);
    loads_->Advance();
    // Scripts that a finished load or an input hook queued get Start before their first
    // FixedUpdate or Update.
    RunPendingStarts();
    RunFixedSteps();
    RunPendingStarts();
    List(FrameList::Update).Run([](MonoBehaviour& script) { script.Update(); });
    // Scripts created during Update start now, before LateUpdate, and so do those of the routines.
    RunPendingStarts();
    scheduler_.ResumeAfterUpdate(time_.frameCount, time_.time);
    RunPendingStarts();
    RunHooks(FramePhase::Animation);
    List(FrameList::LateUpdate).Run([](MonoBehaviour& script) { script.LateUpdate(); });
    // Comes after LateUpdate and before rendering, so an object scheduled during Update still gets
    // this frame's LateUpdate but is not drawn if it is due.
    RunDueDestroys();
    RunHooks(FramePhase::Particles);
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::Gui);
    scheduler_.ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    destroyedThisFrame_.clear();
    inFrame_ = false;
    if (quitRequested_) Quit();
}

void Runtime::Step(int frames) {
    for (int i = 0; i < frames && !quit_; ++i) Step();
}

void Runtime::StepSeconds(double seconds) {
    // Counts realtime, not scaled time. Ten frames of 0.1 s can add up to just under 1, and the
    // slack keeps that from costing an eleventh frame.
    const double until = time_.realtime + seconds - kTimeSlack;
    while (time_.realtime < until && !quit_) Step();
}

void Runtime::SetClock(ClockMode mode) {
    // Places the start as far back as realtime has run: at realtime 5 it lies 5 s ago, so the next
    // frame measures only the time since the switch.
    if (mode == ClockMode::Wall)
        wallStart_ = std::chrono::steady_clock::now() -
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(time_.realtime));
    time_.clock = mode;
}

void Runtime::RunHooks(FramePhase phase) {
    auto& hooks = hooks_[static_cast<size_t>(phase)];
    for (size_t i = 0; i < hooks.size(); ++i) Guarded([&] { hooks[i](); });
}

void Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    hooks_[static_cast<size_t>(phase)].push_back(std::move(hook));
}

void Runtime::AddQuitHook(std::function<void()> hook) { quitHooks_.push_back(std::move(hook)); }

// ---- starts and destruction -----------------------------------------------

void Runtime::QueueStart(MonoBehaviour& behaviour) {
    // Keeps a script from being queued twice; RunPendingStarts clears the flag.
    if (behaviour.startQueued_) return;
    behaviour.startQueued_ = true;
    startQueue_.push_back(std::static_pointer_cast<MonoBehaviour>(behaviour.shared_from_this()));
}

void Runtime::RunPendingStarts() {
    while (!startQueue_.empty()) {
        std::vector<std::shared_ptr<MonoBehaviour>> batch;
        // A Start that queues more scripts fills the emptied queue, which the next turn of the
        // loop takes. The batch keeps its scripts alive meanwhile.
        batch.swap(startQueue_);
        for (const auto& behaviour : batch) {
            behaviour->startQueued_ = false;
            Lifecycle::RunStart(*behaviour);
        }
    }
}

void Runtime::ScheduleDestroy(const Ref<Object>& object, double atTime) { pendingDestroys_.push_back({object, atTime}); }

void Runtime::RunDueDestroys() {
    // OnDestroy may destroy more; those due now go in the same frame.
    for (int round = 0; round < 64 && !pendingDestroys_.empty(); ++round) {
        std::vector<Ref<Object>> due;
        // Both groups keep their order, so due objects go in the order they were scheduled. At
        // time 2, entries for 1.5, 3 and 2 leave 3 waiting and destroy the other two.
        auto notDue = std::stable_partition(pendingDestroys_.begin(), pendingDestroys_.end(),
                                            [&](const PendingDestroy& entry) { return entry.atTime > time_.time + kTimeSlack; });
        for (auto it = notDue; it != pendingDestroys_.end(); ++it) due.push_back(it->object);
        // Erased before anything is destroyed, because OnDestroy may add entries to this same
        // vector. What is still due after 64 rounds waits for the next frame.
        pendingDestroys_.erase(notDue, pendingDestroys_.end());
        if (due.empty()) break;
        // An entry is skipped when its object is gone or no longer alive, for example after an
        // earlier entry destroyed it.
        for (const auto& object : due)
            if (auto hold = object.Lock(); hold && hold->State() == Object::LifeState::Alive) Lifecycle::DestroyNow(*hold);
    }
}

// ---- scenes ---------------------------------------------------------------

SceneData& Runtime::ActiveScene() {
    // Unloading the last scene leaves none active, so one is created on demand.
    if (!active_) active_ = &CreateScene("Scene");
    return *active_;
}

SceneData* Runtime::FindScene(int32_t handle) {
    if (persistent_ && persistent_->handle == handle) return persistent_.get();
    for (auto& scene : scenes_)
        if (scene->handle == handle) return scene.get();
    // A scene unloaded since the last frame began can still be looked up, with isLoaded false.
    for (auto& scene : unloaded_)
        if (scene->handle == handle) return scene.get();
    return nullptr;
}

std::vector<SceneData*> Runtime::LoadedScenes() {
    std::vector<SceneData*> loaded;
    for (auto& scene : scenes_) loaded.push_back(scene.get());
    if (persistent_) loaded.push_back(persistent_.get());
    return loaded;
}

SceneData& Runtime::CreateScene(std::string name, int32_t handle) {
    auto scene = std::make_unique<SceneData>();
    // Handle 0 asks for the next free number; a given handle is used as it is and does not move
    // the counter.
    scene->handle = handle != 0 ? handle : nextSceneHandle_++;
    scene->name = std::move(name);
    scenes_.push_back(std::move(scene));
    return *scenes_.back();
}

void Runtime::SetActiveScene(SceneData& scene) { active_ = &scene; }

void Runtime::UnloadScene(SceneData& scene) {
    // Destroying roots can run code that adds new ones to the scene, so this repeats, at most 8
    // times.
    for (int round = 0; round < 8 && !scene.roots.empty(); ++round) Lifecycle::DestroyRoots(scene);
    scene.isLoaded = false;
    if (active_ == &scene) active_ = nullptr;
    auto found = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& item) { return item.get() == &scene; });
    if (found != scenes_.end()) {
        unloaded_.push_back(std::move(*found));
        scenes_.erase(found);
    }
    // The earliest created of the remaining scenes takes over; the persistent one is not in this
    // list and is not chosen.
    if (!active_ && !scenes_.empty()) active_ = scenes_.front().get();
}

void Runtime::DestroyAllScenes() {
    for (int round = 0; round < 8 && !scenes_.empty(); ++round) {
        // Works from a copy, since UnloadScene erases from scenes_. The outer loop catches scenes
        // created during the teardown.
        std::vector<SceneData*> regular;
        for (auto& scene : scenes_) regular.push_back(scene.get());
        for (SceneData* scene : regular) UnloadScene(*scene);
    }
    if (persistent_)
        for (int round = 0; round < 8 && !persistent_->roots.empty(); ++round) Lifecycle::DestroyRoots(*persistent_);
}

void Runtime::RequestQuit() {
    if (inFrame_)
        quitRequested_ = true;
    else
        Quit();
}

void Runtime::Quit() {
    if (quit_) return;
    // Set first, so a Quit or Step called from the callbacks below returns at once.
    quit_ = true;
    for (SceneData* scene : LoadedScenes()) Lifecycle::SendApplicationQuit(*scene);
    for (size_t i = 0; i < quitHooks_.size(); ++i) Guarded([&] { quitHooks_[i](); });
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) Guarded([&] { it->system->Stop(*this); });
    DestroyAllScenes();
    Application::set_isPlaying(false);
}

// ---- layers ---------------------------------------------------------------

bool Runtime::IgnoresLayerCollision(int32_t layer1, int32_t layer2) const {
    CheckLayer(layer1);
    CheckLayer(layer2);
    // Bit layer2 of row layer1 holds the answer; the checks above keep the shift within the row's
    // 32 bits.
    return (ignoredLayers_[static_cast<size_t>(layer1)] >> layer2) & 1u;
}

void Runtime::SetIgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
    CheckLayer(layer1);
    CheckLayer(layer2);
    // Written in both directions, so the order of the arguments does not matter: ignoring 3 and 5
    // sets bit 5 in row 3 and bit 3 in row 5.
    auto set = [&](int32_t a, int32_t b) {
        uint32_t& row = ignoredLayers_[static_cast<size_t>(a)];
        row = ignore ? row | (1u << b) : row & ~(1u << b);
    };
    set(layer1, layer2);
    set(layer2, layer1);
}

} // namespace engine
