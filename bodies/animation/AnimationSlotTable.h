#pragma once

#include "bodies/animation/AnimationSlotSettings.h"
#include "engine/collections/Dictionary.h"

namespace skarvel {

/// The fixed rows of animation slots by id (there is no slot 0 and no slot 12).
class AnimationSlotTable {
public:
    AnimationSlotTable();
    engine::Dictionary<int32_t, AnimationSlotSettings> Slots;
};

} // namespace skarvel
