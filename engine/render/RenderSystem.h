#pragma once
// The render phase of the frame loop: cameras in depth order run their callbacks,
// the renderers' visibility is computed against every camera's frustum, and the
// scripts of renderers whose visibility changed hear about it. Engine-internal.

#include <functional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/render/GlState.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class Camera;
class Renderer;
class RenderTexture;

class RenderSystem final : public EngineSystem {
public:
    /// The render state of the current play session.
    static RenderSystem& Get();

    /// Runs the render phase of each frame.
    void Start(Runtime& runtime) override;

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
    /// One camera's render: pre-cull, visibility into the renderers' marks, pre-render, the target's clear and drawing, post-render.
    void RenderCamera(Camera& camera, bool markVisibility);

    /// What the GL facade records in the current frame.
    GlState& Gl() noexcept { return gl_; }

private:
    // Clears the camera's viewport on the target and rasterises the mesh renderers it sees.
    void Draw(Camera& camera, RenderTexture& target);

    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Renderer>> renderers_;
    // A frame's copies of the two lists, which its callbacks may change; kept so a frame allocates nothing.
    std::vector<Ref<Camera>> frameCameras_;
    std::vector<Ref<Renderer>> frameRenderers_;
    Ref<Camera> current_;
    GlState gl_;
};

} // namespace engine
