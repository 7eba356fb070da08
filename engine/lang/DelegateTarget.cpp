/*
 * Decides whether a delegate's target can still be called and whether two targets are the same;
 * liveness locks the owner, while equality reads only the stored id or control block.
 */
#include "engine/lang/DelegateTarget.h"

namespace engine {

bool DelegateTarget::IsAlive() const noexcept {
    std::shared_ptr<void> hold;
    return TryLock(hold);
}

bool DelegateTarget::TryLock(std::shared_ptr<void>& hold) const noexcept {
    switch (kind_) {
    case Kind::None:
        return true;
    case Kind::EngineObject:
        hold = owner_.lock();
        if (hold && static_cast<const Object*>(hold.get())->IsAlive()) return true;
        // An engine object may report itself dead while still owned, so the lock is dropped to
        // leave the caller holding nothing.
        hold.reset();
        return false;
    case Kind::PlainObject:
        hold = owner_.lock();
        return hold != nullptr;
    }
    return false;
}

bool DelegateTarget::operator==(const DelegateTarget& other) const noexcept {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
    case Kind::None:
        return true;
    case Kind::EngineObject:
        return instanceId_ == other.instanceId_;
    case Kind::PlainObject:
        return !owner_.owner_before(other.owner_) && !other.owner_.owner_before(owner_);
    }
    return false;
}

} // namespace engine
