/*
 * Keeps the list of cameras and the list of renderers, and once a frame draws what the cameras see
 * on the CPU. RenderFrame, run by the render phase hook, opens the renderers' visibility marks,
 * renders the cameras by depth through RenderCamera, then closes the marks so that scripts hear of
 * changes. RenderCamera runs the camera's script callbacks around Draw, which clears the viewport
 * and feeds meshes to a Rasterizer. Callbacks may destroy or disable cameras and renderers, so the
 * lists hold Refs that are tested again right before use.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/FramePhase.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/SceneData.h"

namespace engine {

namespace {
template <class T>
void DropDead(std::vector<Ref<T>>& list) {
    // Erases the entries that test false and keeps the rest in order; cameras of equal depth rely
    // on that order.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& item) { return !item; }), list.end());
}

// Calls a render callback on the enabled scripts of an object.
void CallScripts(GameObject& object, ScriptCallback callback) {
    object.ThrowIfDead();
    // Every object hears of every camera: skip those without the callback before building a list.
    const auto& components = object.ComponentsUnchecked();
    if (std::none_of(components.begin(), components.end(),
                     [&](const auto& component) { return component->info().Has(callback); }))
        return;
    for (const auto& component : object.GetComponents<MonoBehaviour>()) {
        // Tested right before the call, since the callback of an earlier script may have destroyed
        // or disabled this one.
        if (!component || !component->isActiveAndEnabled()) continue;
        Lifecycle::Call(*component, callback);
    }
}

// Appends object and its descendants, depth first, that have a component with the callback.
void CollectListeners(const std::shared_ptr<GameObject>& object, ScriptCallback callback,
                      std::vector<std::shared_ptr<GameObject>>& listeners) {
    const auto& components = object->ComponentsUnchecked();
    if (std::any_of(components.begin(), components.end(),
                    [&](const auto& component) { return component->info().Has(callback); }))
        listeners.push_back(object);
    // Inactive objects are collected too; the caller checks activity just before it calls, when an
    // earlier listener may have changed it.
    for (const auto& child : object->TransformUnchecked().ChildObjects()) CollectListeners(child, callback, listeners);
}

// The texels of a material's main texture, or none when it has no readable one.
bool MainTexels(const Material& material, TexelSource& source) {
    const Ref<Texture> texture = material.mainTexture();
    if (!texture) return false;
    // Size and placement are filled in even if the result turns out false; the caller then passes
    // no source at all.
    source.width = texture->width();
    source.height = texture->height();
    source.wrap = texture->wrapMode();
    source.scale = material.mainTextureScale();
    source.offset = material.mainTextureOffset();
    if (const auto image = texture.As<Texture2D>()) {
        if (!image->isReadable()) return false;
        // Points at the texture's own pixels without a copy, so they must stay in place while
        // source is in use.
        source.texels = image->StoredPixels().data();
        return true;
    }
    if (const auto rendered = texture.As<RenderTexture>()) {
        // The sampler reads Color but a render texture stores Color32, so the pixels are converted
        // one by one, row after row: at width 4, pixel (1, 2) lands at index 9. The copy also lets
        // a target sample itself, reading its pixels as they were before this submesh.
        source.copied.resize(static_cast<size_t>(source.width) * static_cast<size_t>(source.height));
        for (int32_t y = 0; y < source.height; ++y)
            for (int32_t x = 0; x < source.width; ++x)
                source.copied[static_cast<size_t>(y) * static_cast<size_t>(source.width) + static_cast<size_t>(x)] =
                    rendered->GetPixel(x, y);
        // Taken after the resize, which may move the storage. A copy of source would still point
        // into this one's vector.
        source.texels = source.copied.data();
        return true;
    }
    return false;
}

// Unlit: the main colour (white for shaders without one) times the main texture.
void DrawMeshRenderer(MeshRenderer& renderer, const Matrix4x4& worldToClip, Rasterizer& rasterizer) {
    const auto filter = renderer.GetComponent<MeshFilter>();
    const Ref<Mesh> mesh = filter ? filter->sharedMesh() : Ref<Mesh>();
    if (!mesh) return;
    // The product applies right to left: object to world first, then world to clip.
    const Matrix4x4 objectToClip = worldToClip * renderer.transform()->localToWorldMatrix();
    const auto materials = renderer.sharedMaterials();
    // Submeshes and materials pair by index. With 3 submeshes and 2 materials, submesh 2 is not
    // drawn; with more materials than submeshes, the extra ones go unused.
    const int32_t submeshes = std::min(mesh->subMeshCount(), static_cast<int32_t>(materials.size()));
    for (int32_t index = 0; index < submeshes; ++index) {
        const Ref<Material>& material = materials[static_cast<size_t>(index)];
        if (!material) continue;
        const Color colour = material->HasProperty("_Color") ? material->color() : Color::white();
        TexelSource texels;
        const bool textured = MainTexels(*material, texels);
        rasterizer.DrawTriangles(objectToClip, mesh->vertices(), mesh->uv(), mesh->GetTriangles(index), colour,
                                 textured ? &texels : nullptr);
    }
}
} // namespace

RenderSystem& RenderSystem::Get() { return Runtime::Require().GetSystem<RenderSystem>(); }

// The hook captures this, so the system must live for as long as the runtime can run the phase.
void RenderSystem::Start(Runtime& runtime) { runtime.AddPhaseHook(FramePhase::Render, [this] { RenderFrame(); }); }

void RenderSystem::Add(Camera& camera) {
    Ref<Camera> ref(&camera);
    // Adding a camera twice leaves it at its first place, so it renders once a frame.
    if (std::find(cameras_.begin(), cameras_.end(), ref) == cameras_.end()) cameras_.push_back(ref);
}

void RenderSystem::Remove(Camera& camera) {
    Ref<Camera> ref(&camera);
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), ref), cameras_.end());
}

void RenderSystem::Add(Renderer& renderer) {
    Ref<Renderer> ref(&renderer);
    if (std::find(renderers_.begin(), renderers_.end(), ref) == renderers_.end()) renderers_.push_back(ref);
}

void RenderSystem::Remove(Renderer& renderer) {
    Ref<Renderer> ref(&renderer);
    renderers_.erase(std::remove(renderers_.begin(), renderers_.end(), ref), renderers_.end());
}

const std::vector<Ref<Camera>>& RenderSystem::Cameras() {
    // The reference is to the live list, which later Add and Remove calls change; copy it before
    // running scripts.
    DropDead(cameras_);
    return cameras_;
}

void RenderSystem::RenderFrame() {
    GL::BeginFrame();
    DropDead(renderers_);
    // Opened before the first camera and closed after the last, so a renderer seen by two cameras
    // still gets a single verdict for the frame.
    for (const auto& renderer : renderers_) renderer->BeginVisibility();
    auto& cameras = frameCameras_;
    const auto& live = Cameras();
    // Depths 2, 0, 2 in enable order end up as 0, 2, 2: the strict comparison never swaps equals,
    // so the first camera of depth 2 stays ahead of the other.
    cameras.assign(live.begin(), live.end());
    // In depth order, equal depths in enable order: an insertion sort, as stable_sort takes a buffer.
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j]->depth() < cameras[j - 1]->depth(); --j)
            std::swap(cameras[j], cameras[j - 1]);
    // Tested inside the loop because an earlier camera's scripts may destroy or disable a later
    // camera.
    for (const auto& camera : cameras)
        if (camera && camera->isActiveAndEnabled()) RenderCamera(*camera, true);
    cameras.clear();
    auto& renderers = frameRenderers_;
    // EndVisibility runs scripts, and one that enables or disables a renderer changes renderers_,
    // which would break a loop over that list itself.
    renderers.assign(renderers_.begin(), renderers_.end());
    for (const auto& renderer : renderers)
        if (renderer) renderer->EndVisibility();
    renderers.clear();
}

void RenderSystem::RenderCamera(Camera& camera, bool markVisibility) {
    // Keeps the camera's memory valid if one of its own callbacks destroys it; IsAlive then tells
    // whether to go on drawing.
    auto hold = camera.shared_from_this();
    // Restored at the end, so a render started inside another camera's callback gives the outer
    // camera its place back.
    const Ref<Camera> previous = current_;
    current_ = Ref<Camera>(&camera);
    GameObject& object = *camera.gameObject();
    CallScripts(object, ScriptCallback::OnPreCull);
    // With markVisibility false the camera still draws but has no effect on the renderers'
    // visibility. The planes are read after OnPreCull, so changes made there count.
    if (markVisibility && camera.IsAlive()) {
        const auto planes = camera.FrustumPlanes();
        const int32_t mask = camera.cullingMask();
        for (const auto& renderer : renderers_)
            if (renderer && renderer->IsSeenBy(planes, mask)) renderer->MarkVisible();
    }
    CallScripts(object, ScriptCallback::OnPreRender);
    if (camera.IsAlive()) {
        // A camera without a target texture draws nothing, though its callbacks still run.
        if (const auto target = camera.targetTexture()) Draw(camera, *target);
    }
    // Every script that draws after the scene draws hears of each camera.
    // Few objects listen: find them without copying each child list, then call them in walk order.
    if (auto* runtime = Runtime::Current()) {
        // The list is complete before the first callback, so scripts may change the hierarchy
        // without disturbing the walk, and the shared pointers keep the objects' memory valid.
        std::vector<std::shared_ptr<GameObject>> listeners;
        for (SceneData* scene : runtime->LoadedScenes())
            for (const auto& root : scene->roots) CollectListeners(root, ScriptCallback::OnRenderObject, listeners);
        for (const auto& each : listeners)
            if (each->IsAlive() && each->activeInHierarchy()) CallScripts(*each, ScriptCallback::OnRenderObject);
    }
    CallScripts(object, ScriptCallback::OnPostRender);
    current_ = previous;
}

void RenderSystem::Draw(Camera& camera, RenderTexture& target) {
    const Rect pixels = camera.pixelRect();
    // Rounding the edges rather than the size makes neighbours meet: viewports that split 101
    // pixels at 50.5 become [0, 51) and [51, 101), with no gap or overlap.
    const auto x0 = static_cast<int32_t>(std::lround(pixels.xMin()));
    const auto y0 = static_cast<int32_t>(std::lround(pixels.yMin()));
    const auto x1 = static_cast<int32_t>(std::lround(pixels.xMax()));
    const auto y1 = static_cast<int32_t>(std::lround(pixels.yMax()));
    const auto flags = camera.clearFlags();
    // Without a skybox the headless sky is the background colour.
    const bool clearColour = flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox;
    // Depth keeps the colour already in the target and resets only the depth; a flag outside these
    // three clears nothing.
    if (clearColour || flags == CameraClearFlags::Depth)
        target.ClearRect(x0, y0, x1, y1, clearColour, true, camera.backgroundColor());
    // The surface holds raw pointers into the target's buffers, so the target must not be released
    // while the rasterizer is in use.
    Rasterizer rasterizer(target.Pixels(), x0, y0, x1, y1);
    const auto planes = camera.FrustumPlanes();
    const int32_t mask = camera.cullingMask();
    const Matrix4x4 worldToClip = camera.projectionMatrix() * camera.worldToCameraMatrix();
    DropDead(renderers_);
    const auto renderers = renderers_;
    for (const auto& renderer : renderers) {
        // Culled afresh instead of reading the marks: OnPreRender may have moved things, and a
        // render without markVisibility sets no marks.
        if (!renderer || !renderer->IsSeenBy(planes, mask)) continue;
        // Other kinds of renderer take part in visibility but draw nothing here.
        if (auto* mesh = dynamic_cast<MeshRenderer*>(renderer.Get())) DrawMeshRenderer(*mesh, worldToClip, rasterizer);
    }
}

} // namespace engine
