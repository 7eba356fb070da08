#pragma once
// A request naming an attachment slot (0: none named) and whether the thrown object hears
// of it. A plain command, an object or a position make one that names no slot.

#include <cstdint>

#include "actions/effects/AttachSlot.h"
#include "actors/requests/Request.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

class SlotRequest : public Request {
public:
    SlotRequest() = default;
    explicit SlotRequest(int32_t slot) : slot_(slot) {}
    SlotRequest(int32_t slot, bool notify) : slot_(slot), notify_(notify) {}
    explicit SlotRequest(AttachSlot slot) : SlotRequest(static_cast<int32_t>(slot)) {}
    SlotRequest(AttachSlot slot, bool notify) : SlotRequest(static_cast<int32_t>(slot), notify) {}
    explicit SlotRequest(const engine::Ref<engine::GameObject>&) {}
    explicit SlotRequest(const engine::Vector3&) {}

    int32_t Slot() const { return slot_; }
    void set_Slot(int32_t value) { slot_ = value; }
    AttachSlot SlotValue() const { return static_cast<AttachSlot>(slot_); }
    void set_SlotValue(AttachSlot value) { slot_ = static_cast<int32_t>(value); }
    bool HasSlot() const { return slot_ != 0; }
    bool Notify() const { return notify_; }
    void set_Notify(bool value) { notify_ = value; }

private:
    int32_t slot_ = 0;
    bool notify_ = false;
};

} // namespace skarvel
