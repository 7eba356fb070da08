#pragma once
// The render phase of the frame loop: cameras in depth order run their callbacks,
// the renderers' visibility is computed against every camera's frustum, and the
// scripts of renderers whose visibility changed hear about it. Engine-internal.

#include <functional>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

class Camera;
class Renderer;

class RenderSystem {
public:
    /// The render state of the current play session.
    static RenderSystem& Get();

    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    /// Enabled cameras in enable order.
    const std::vector<Ref<Camera>>& Cameras();
    /// The camera rendering now, or null.
    Ref<Camera> Current() const { return current_; }

    /// The frame's render phase.
    void RenderFrame();
    /// One camera's render: pre-cull, visibility into the renderers' marks, pre-render, the target's clear, post-render.
    void RenderCamera(Camera& camera, bool markVisibility);

    /// Back to the start state.
    void Reset();
    bool IsClean() const;

private:
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Renderer>> renderers_;
    Ref<Camera> current_;
};

} // namespace engine
