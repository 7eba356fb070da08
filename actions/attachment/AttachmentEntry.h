#pragma once
// One occupied attachment slot: the object that was attached and what hangs on the body part
// for it (the object itself or a copy).

#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

class AttachmentEntry {
public:
    static constexpr int32_t kPending = 1;
    static constexpr int32_t kAttached = 2;
    static constexpr int32_t kDetached = 3;

    engine::Ref<engine::GameObject> Object;
    engine::Ref<engine::GameObject> Proxy;
    /// 1 pending, 2 attached, 3 detached (off the body for a throw, not yet released).
    int32_t State = 0;
    /// Started with confirmation: Place leaves State at 1 until Confirm.
    bool Pending = false;
};

} // namespace skarvel
