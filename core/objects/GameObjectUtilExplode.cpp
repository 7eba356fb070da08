// GameObjectUtil::Explode: breaking a hierarchy into physics fragments.

#include <cmath>
#include <optional>
#include <vector>

#include "core/objects/GameObjectUtil.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace skarvel {

using engine::Ref;
using engine::Transform;

namespace {

// Fitted to the mesh when there is one, as the engine fits a box added to a mesh.
void AddCollider(Transform& node) {
    auto box = node.gameObject()->AddComponent<engine::BoxCollider>();
    auto filter = node.GetComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh()) return;
    // The bounds are in the mesh's local space, which the collider shares by sitting on the same
    // object, so they are used unconverted.
    const engine::Bounds bounds = filter->sharedMesh()->bounds();
    box->set_center(bounds.center());
    box->set_size(bounds.size());
}

// Turns the node into a fragment when it has a renderer and no body, then visits its children
// either way. A child that does not qualify stays attached to its parent and moves with it, even
// when that parent is flung away.
void Fragment(const Ref<Transform>& node, const ExplodeOptions& options, std::vector<Ref<Transform>>* fragments) {
    const auto children = GameObjectUtil::GetChildArray(node);  // before any of them is detached
    if (options.addRigidbodies && node->GetComponent<engine::Renderer>() && !node->GetComponent<engine::Rigidbody>()) {
        auto body = node->gameObject()->AddComponent<engine::Rigidbody>();
        body->set_interpolation(engine::RigidbodyInterpolation::Interpolate);
        if (options.addColliders && !node->GetComponent<engine::Collider>()) AddCollider(*node.Get());
        if (options.layer >= 0) node->gameObject()->set_layer(options.layer);
        // Detached with its world pose kept, so the force hits the piece where it stood.
        node->SetParent({}, true);
        body->AddExplosionForce(options.force, options.position, options.radius, options.upwardsModifier,
                                options.forceMode);
        if (fragments) fragments->push_back(node);
    }
    for (const auto& child : children) Fragment(child, options, fragments);
}

// Fragments destroyed by other code in the meantime are skipped.
engine::Routine RemoveFragments(float delay, std::vector<Ref<Transform>> fragments) {
    // Both parameters are taken by value so that they live on in the coroutine after Explode has
    // returned.
    co_yield CoroutineUtil::WaitForSeconds(delay);
    for (const auto& fragment : fragments)
        if (fragment) engine::Object::Destroy(fragment->gameObject());
}

} // namespace

void GameObjectUtil::Explode(const Ref<Transform>& root, const ExplodeOptions* options) {
    const ExplodeOptions defaults;
    const ExplodeOptions& settings = options ? *options : defaults;
    (void)root->gameObject();  // absent or destroyed: the engine's error
    // Asked about the root alone; the nodes below it are not filtered.
    if (settings.filter && !settings.filter(root)) return;
    std::optional<std::vector<Ref<Transform>>> fragments;
    // The list exists only when removal can happen: a finite delay and a host to run it. Otherwise
    // Fragment gets null and records nothing.
    if (!std::isinf(settings.destroyDelay) && settings.host) fragments.emplace();
    Fragment(root, settings, fragments ? &*fragments : nullptr);
    if (fragments) settings.host->StartCoroutine(RemoveFragments(settings.destroyDelay, std::move(*fragments)));
}

} // namespace skarvel
