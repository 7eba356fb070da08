/*
 * Computes two layer bit masks for an actor and caches them in different ways. The collision mask
 * follows the actor's current layer, while the sensing mask is fixed by the first call, so later
 * edits to IgnoreLayerNames have no effect.
 */
#include "actors/sensing/LayerFilter.h"

#include "actions/CommandWords.h"
#include "actors/root/ActorRoot.h"
#include "actors/sensing/SensingTexts.h"
#include "core/log/Log.h"
#include "core/objects/GameObjectUtil.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

LayerFilter::LayerFilter() : IgnoreLayerNames{CommandWords::SensingIgnoredLayer} {}

int32_t LayerFilter::GetCollisionMask() {
    const int32_t layer = Actor->gameObject()->layer();
    // CachedLayer starts at -1, which is no valid layer, so the first call computes the mask.
    if (CachedLayer == layer) return CollisionMask;
    CollisionMask = GameObjectUtil::GetCollisionMask(layer);
    CachedLayer = layer;
    return CollisionMask;
}

int32_t LayerFilter::GetSensingMask() {
    if (SensingMaskComputed) return SensingMask;
    // Layer 31 is never sensed.
    uint32_t mask = 0x7FFFFFFFu;
    for (const std::string& name : IgnoreLayerNames) {
        const int32_t layer = engine::LayerMask::NameToLayer(name);
        // Ignoring layer 2 clears bit 2 and turns 0x7FFFFFFF into 0x7FFFFFFB. An unknown name
        // gives a negative index, which must not be shifted by; it is only warned about, and the
        // other names still count.
        if (layer >= 0) mask &= ~(1u << static_cast<uint32_t>(layer));
        else LOG_WARN(engine::Box(shared_from_this()), SensingTexts::UnknownLayer, name);
    }
    SensingMask = static_cast<int32_t>(mask);
    SensingMaskComputed = true;
    return SensingMask;
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::LayerFilter;
    engine::Registration::Class<LayerFilter>("skarvel.LayerFilter")
        .Base<skarvel::ActorModule>()
        .Constructor<>()
        .Field("CollisionMask", &LayerFilter::CollisionMask)
        .Field("CachedLayer", &LayerFilter::CachedLayer)
        .Field("IgnoreLayerNames", &LayerFilter::IgnoreLayerNames)
        .Field("SensingMask", &LayerFilter::SensingMask)
        .Field("SensingMaskComputed", &LayerFilter::SensingMaskComputed);
}
