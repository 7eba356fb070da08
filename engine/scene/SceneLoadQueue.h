#pragma once
// The runtime's scene loads, in request order. A load reads its file, builds the
// objects detached, and then, when its operation allows activation, swaps the
// scenes at the start of a frame in the engine's order. Each stage takes a frame
// of its own, whatever the time scale, so progress shows over frames.

#include <deque>
#include <memory>
#include <vector>

#include "engine/content/SceneDescription.h"
#include "engine/routine/AsyncOperation.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/Scene.h"

namespace engine {

class GameObject;

class SceneLoadQueue {
public:
    /// Queues the load of a build scene; runs it now when immediate and nothing is queued before it.
    std::shared_ptr<AsyncOperation> Queue(int32_t buildIndex, LoadSceneMode mode, bool immediate, int32_t& handle);
    /// Loads a build scene now; SceneFileError (and nothing changed) when its file is rejected.
    Scene LoadNow(int32_t buildIndex, LoadSceneMode mode);
    /// Moves the first queued load on by one stage; the runtime calls it as a frame begins.
    void Advance();
    /// How many loads are queued.
    size_t Count() const { return queue_.size(); }

private:
    struct Load {
        int32_t buildIndex = -1;
        LoadSceneMode mode = LoadSceneMode::Single;
        int32_t handle = 0;
        bool immediate = false;  // every stage at once (LoadScene)
        int stage = 0;
        std::shared_ptr<AsyncOperation> operation;
        SceneDescription description;
        std::vector<std::shared_ptr<GameObject>> roots;
    };

    /// Runs the next stage; true when the load is over (done or failed).
    static bool RunStage(Load& load);
    static void Read(Load& load);
    static void Build(Load& load);
    static void Activate(Load& load);

    std::deque<Load> queue_;
};

} // namespace engine
