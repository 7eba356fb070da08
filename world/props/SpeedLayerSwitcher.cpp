/*
 * Update compares the body's squared speed with two thresholds and moves the object between its
 * starting layer and FastLayer. Start must run first, because it saves the home layer and the mask
 * for the overlap test. The two public switches skip that test, and Update may reverse them on a
 * later frame.
 */
#include "world/props/SpeedLayerSwitcher.h"

#include <algorithm>

#include "core/objects/GameObjectUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void SpeedLayerSwitcher::Start() {
    HomeLayer = gameObject()->layer();
    // Fast mask 0110 and home mask 0011 leave 0100: only layers that the switch would newly bring
    // into contact.
    NewContactMask = GameObjectUtil::GetCollisionMask(FastLayer) & ~GameObjectUtil::GetCollisionMask(HomeLayer);
}

void SpeedLayerSwitcher::UseFastLayer() { gameObject()->set_layer(FastLayer); }
void SpeedLayerSwitcher::UseHomeLayer() { gameObject()->set_layer(HomeLayer); }

void SpeedLayerSwitcher::Update() {
    const auto body = GetComponent<engine::Rigidbody>();
    if (!body) return;
    const float speedSq = body->velocity().sqrMagnitude();
    const int32_t layer = gameObject()->layer();
    // Between the thresholds the layer is kept, which prevents flicker: by default the body
    // switches above 13 units per second and returns below 10.
    if (speedSq < SlowSpeedSq && layer != HomeLayer) {
        UseHomeLayer();
    } else if (speedSq > FastSpeedSq && layer != FastLayer) {
        const auto collider = GetComponent<engine::Collider>();
        if (!collider) return;
        const engine::Bounds bounds = collider->bounds();
        const engine::Vector3 extents = bounds.extents();
        // While something overlaps, the switch is put off and tried again next frame.
        if (engine::Physics::OverlapSphere(bounds.center(), std::max(extents.x, extents.y), NewContactMask).empty())
            UseFastLayer();
    }
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::SpeedLayerSwitcher;
    engine::Registration::Class<SpeedLayerSwitcher>("skarvel.SpeedLayerSwitcher")
        .Base<engine::Object>()
        .Field("FastLayer", &SpeedLayerSwitcher::FastLayer)
        .Field("SlowSpeedSq", &SpeedLayerSwitcher::SlowSpeedSq)
        .Field("FastSpeedSq", &SpeedLayerSwitcher::FastSpeedSq)
        .Method("UseFastLayer", &SpeedLayerSwitcher::UseFastLayer)
        .Method("UseHomeLayer", &SpeedLayerSwitcher::UseHomeLayer);
}
