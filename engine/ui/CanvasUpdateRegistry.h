#pragma once
// The canvases and the graphics whose geometry must be rebuilt; the render phase
// and Canvas::ForceUpdateCanvases run the update. Engine-internal.

#include <vector>

#include "engine/object/Ref.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class Canvas;
class Graphic;

class CanvasUpdateRegistry final : public EngineSystem {
public:
    /// The canvases of the current play session.
    static CanvasUpdateRegistry& Get();

    /// Runs the update in the render phase of each frame.
    void Start(Runtime& runtime) override;

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    /// Queues a graphic for a rebuild at the next update (once).
    void MarkDirty(Graphic& graphic);
    /// Sizes the root canvases, then rebuilds the queued graphics.
    void Update();

private:
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Graphic>> dirty_;
    bool updating_ = false;
};

} // namespace engine
