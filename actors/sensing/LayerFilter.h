#pragma once
// The layer masks sensing uses: the layers the actor's own layer collides with, and
// the sensing mask (every layer but 31 and the named ones).

#include <cstdint>
#include <string>
#include <vector>

#include "actors/modules/ActorModule.h"

namespace skarvel {

class LayerFilter : public ActorModule {
public:
    LayerFilter();

    int32_t CollisionMask = 0;
    int32_t CachedLayer = -1;
    /// Layers sensing never sees; read once, when the sensing mask is first asked for.
    std::vector<std::string> IgnoreLayerNames;
    int32_t SensingMask = -1;
    bool SensingMaskComputed = false;

    /// Bit i set when the actor's layer collides with layer i; recomputed when the layer changed.
    int32_t GetCollisionMask();
    /// Layers 0 to 30 less the ignored ones, computed once.
    int32_t GetSensingMask();
};

} // namespace skarvel
