#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/GL.h"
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
        if (!component || !component->isActiveAndEnabled()) continue;
        Lifecycle::Call(*component, callback);
    }
}
} // namespace

RenderSystem& RenderSystem::Get() { return Runtime::Require().GetSystem<RenderSystem>(); }

void RenderSystem::Start(Runtime& runtime) { runtime.AddPhaseHook(FramePhase::Render, [this] { RenderFrame(); }); }

void RenderSystem::Add(Camera& camera) {
    Ref<Camera> ref(&camera);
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
    DropDead(cameras_);
    return cameras_;
}

void RenderSystem::RenderFrame() {
    GL::BeginFrame();
    DropDead(renderers_);
    for (const auto& renderer : renderers_) renderer->BeginVisibility();
    auto cameras = Cameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth() < b->depth(); });
    for (const auto& camera : cameras)
        if (camera && camera->isActiveAndEnabled()) RenderCamera(*camera, true);
    auto renderers = renderers_;
    for (const auto& renderer : renderers)
        if (renderer) renderer->EndVisibility();
}

void RenderSystem::RenderCamera(Camera& camera, bool markVisibility) {
    auto hold = camera.shared_from_this();
    const Ref<Camera> previous = current_;
    current_ = Ref<Camera>(&camera);
    GameObject& object = *camera.gameObject();
    CallScripts(object, ScriptCallback::OnPreCull);
    if (markVisibility && camera.IsAlive()) {
        const auto planes = camera.FrustumPlanes();
        const int32_t mask = camera.cullingMask();
        for (const auto& renderer : renderers_)
            if (renderer && renderer->IsSeenBy(planes, mask)) renderer->MarkVisible();
    }
    CallScripts(object, ScriptCallback::OnPreRender);
    if (camera.IsAlive()) {
        const auto target = camera.targetTexture();
        const auto flags = camera.clearFlags();
        if (target && (flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox))
            target->Clear(camera.backgroundColor());
    }
    // Every script that draws after the scene draws hears of each camera.
    if (auto* runtime = Runtime::Current()) {
        for (SceneData* scene : runtime->LoadedScenes()) {
            Lifecycle::ForEachObject(*scene, [](GameObject& each) {
                if (each.activeInHierarchy()) CallScripts(each, ScriptCallback::OnRenderObject);
            });
        }
    }
    CallScripts(object, ScriptCallback::OnPostRender);
    current_ = previous;
}

} // namespace engine
