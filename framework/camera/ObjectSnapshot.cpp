/*
 * Draws the accepted renderers of an object into a new texture by moving them to one layer and
 * pointing a temporary camera at that layer alone. Render records the layers, gathers the accepted
 * bounds, sizes the texture from them, draws, reads the pixels back and restores what it changed.
 * Layer and background are shared statics, so a change to either affects later snapshots until the
 * static state is reset.
 */
#include "framework/camera/ObjectSnapshot.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/console/Debug.h"
#include "engine/lang/StaticState.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace skarvel {

using engine::Ref;

int32_t ObjectSnapshot::Layer = 25;
engine::Color ObjectSnapshot::Background = engine::Color::white();

namespace {
// The reset and the check both repeat the initial values above, so a new default has to be changed
// in all three places.
[[maybe_unused]] const bool snapshotStateRegistered = engine::StaticState::Register(
    "ObjectSnapshot",
    [] {
        ObjectSnapshot::Layer = 25;
        ObjectSnapshot::Background = engine::Color::white();
    },
    [] { return ObjectSnapshot::Layer == 25 && ObjectSnapshot::Background == engine::Color::white(); });

// Pixels for a size in world units, rounded up so that objects under a unit still render; the
// tolerance keeps float noise (2.7 x 10 = 27.000002) from adding a pixel.
int32_t PixelsFor(float size, int32_t pixelsPerUnit) {
    // At 10 pixels per unit, 0.25 gives ceil(2.4999) = 3, while a size of 0 gives ceil(-0.0001) =
    // 0, which Render rejects.
    return static_cast<int32_t>(std::ceil(size * static_cast<float>(pixelsPerUnit) - 1e-4f));
}
} // namespace

Ref<engine::Texture2D> ObjectSnapshot::Render(const Ref<engine::Component>& root, int32_t pixelsPerUnit,
                                              engine::Vector2& origin, const Filter& filter) {
    // All layers are recorded before any is changed, so renderers that share a game object all
    // hold its original layer.
    std::vector<std::pair<Ref<engine::Renderer>, int32_t>> layers;
    for (const auto& renderer : root->GetComponentsInChildren<engine::Renderer>())
        layers.emplace_back(renderer, renderer->gameObject()->layer());
    auto restoreLayers = [&] {
        for (const auto& [renderer, layer] : layers)
            if (renderer) renderer->gameObject()->set_layer(layer);
    };

    std::optional<engine::Bounds> combined;
    for (const auto& [renderer, layer] : layers) {
        if (filter && !filter.Invoke(renderer)) {
            // Takes a rejected renderer out of the camera's culling mask even if it was already on
            // the snapshot layer.
            renderer->gameObject()->set_layer(0);
            continue;
        }
        renderer->gameObject()->set_layer(Layer);
        const engine::Bounds bounds = renderer->bounds();
        if (bounds.extents() == engine::Vector3()) {
            engine::Debug::LogWarning("Snapshot skips renderer '" + renderer->name() + "': its bounds are empty.");
            continue;
        }
        if (combined) combined->Encapsulate(bounds);
        else combined = bounds;
    }
    const engine::Bounds bounds = combined.value_or(engine::Bounds());
    const int32_t width = PixelsFor(bounds.size().x, pixelsPerUnit);
    const int32_t height = PixelsFor(bounds.size().y, pixelsPerUnit);
    origin = engine::Vector2(bounds.min().x, bounds.min().y);
    // Also catches the case where no renderer counted towards the bounds; origin has been written
    // by then, and the layers must be put back before leaving.
    if (width <= 0 || height <= 0) {
        restoreLayers();
        engine::Debug::LogError("Snapshot has no size: " + std::to_string(width) + " x " + std::to_string(height) +
                                " pixels.");
        return {};
    }

    const Ref<engine::RenderTexture> previous = engine::RenderTexture::active();
    const auto temporary = engine::RenderTexture::GetTemporary(width, height, 24);
    engine::RenderTexture::set_active(temporary);
    auto texture = engine::Texture2D::Create(width, height);

    auto holder = engine::GameObject::Create("Snapshot Camera");
    auto camera = holder->AddComponent<engine::Camera>();
    camera->set_backgroundColor(Background);
    camera->set_cullingMask(1 << Layer);
    camera->set_targetTexture(temporary);
    const engine::Vector3 rootPosition = root->transform()->position();
    // The camera stands one unit before the smallest z, where the near plane then falls: for z
    // from 2 to 5 it stands at 1, with the far plane at 4.
    camera->transform()->set_position({rootPosition.x, rootPosition.y, bounds.min().z - 1.0f});
    const float nearPlane = 1.0f;
    const float farPlane = bounds.max().z - camera->transform()->position().z;
    camera->set_nearClipPlane(nearPlane);
    camera->set_farClipPlane(farPlane);
    // The edges are relative to the camera, which shares the root's x and y: bounds from 2 to 6
    // with the root at 3 become -1 to 3.
    camera->set_projectionMatrix(engine::Matrix4x4::Ortho(bounds.min().x - rootPosition.x,
                                                          bounds.max().x - rootPosition.x,
                                                          bounds.min().y - rootPosition.y,
                                                          bounds.max().y - rootPosition.y, nearPlane, farPlane));
    camera->Render();
    texture->ReadPixels(engine::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)), 0, 0);

    engine::RenderTexture::set_active(previous);
    engine::RenderTexture::ReleaseTemporary(temporary);
    camera->set_enabled(false);
    if (engine::Application::isPlaying()) engine::Object::Destroy(holder);
    else engine::Object::DestroyImmediate(holder);
    restoreLayers();
    return texture;
}

} // namespace skarvel
