/*
 * Holds the canvases and a queue of graphics with outdated geometry, and refreshes both in one
 * pass. Root canvases are sized before the queue is taken, so graphics that get dirty through the
 * resizing are still rebuilt in the same pass.
 */
#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>

#include "engine/runtime/FramePhase.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

CanvasUpdateRegistry& CanvasUpdateRegistry::Get() { return Runtime::Require().GetSystem<CanvasUpdateRegistry>(); }

void CanvasUpdateRegistry::Start(Runtime& runtime) {
    runtime.AddPhaseHook(FramePhase::Render, [this] { Update(); });
}

void CanvasUpdateRegistry::Add(Canvas& canvas) {
    Ref<Canvas> ref(&canvas);
    if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
}

void CanvasUpdateRegistry::Remove(Canvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), Ref<Canvas>(&canvas)), canvases_.end());
}

void CanvasUpdateRegistry::MarkDirty(Graphic& graphic) {
    Ref<Graphic> ref(&graphic);
    if (std::find(dirty_.begin(), dirty_.end(), ref) == dirty_.end()) dirty_.push_back(ref);
}

void CanvasUpdateRegistry::Update() {
    if (updating_) return;  // a rebuild that forces an update waits for this one
    updating_ = true;
    // Works on a copy, because sizing a canvas may lead to Add or Remove, which would invalidate
    // the loop's iterators.
    auto canvases = canvases_;
    for (const auto& canvas : canvases)
        if (canvas && canvas->isRootCanvas()) canvas->UpdateRootRect();
    // Rebuilding may dirty more graphics; they wait for the next update.
    auto dirty = std::move(dirty_);
    // A moved-from vector is valid but not guaranteed empty.
    dirty_.clear();
    // Graphics inactive by now drop out of the queue unbuilt; Graphic::OnEnable queues them again.
    for (const auto& graphic : dirty)
        if (graphic && graphic->IsActive()) graphic->Rebuild();
    updating_ = false;
}

} // namespace engine
