/*
 * Combines freezes and releases from several owners into the constraints of one body. The body's
 * own constraints open the list, later requests are appended, and each change to the list through
 * these methods folds it anew and writes the result to the body. Owners noted in StateOwners lose
 * their requests when the actor's state changes.
 */
#include "bodies/constraints/ConstraintLockModule.h"

#include <algorithm>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/Transform.h"
#include "framework/events/ValueEventArgs.h"

namespace skarvel {

using engine::Rigidbody;
using engine::RigidbodyConstraints;

void ConstraintLockModule::OnCreated() {
    ActorModule::OnCreated();
    const auto body = Actor->GetComponent<Rigidbody>();
    // Must come first, because later releases can only clear bits that earlier entries have set.
    // Without a body the base is 0.
    Requests.push_back(ConstraintRequest{kBaseOwner, body ? static_cast<int32_t>(body->constraints()) : 0, false});
    using Handler = engine::EventHandler<ValueEventArgs>;
    const auto self = std::static_pointer_cast<ConstraintLockModule>(shared_from_this());
    Events->Listen<ValueEventArgs>(ActorEvents::Name(ActorEvents::kStateChanged),
                                   Handler::Bind<&ConstraintLockModule::OnStateChanged>(self), true);
}

void ConstraintLockModule::AddRequest(const std::string& owner, int32_t mask, bool untilStateChange) {
    Append(ConstraintRequest{owner, mask, false}, untilStateChange);
}

void ConstraintLockModule::AddRelease(const std::string& owner, int32_t mask, bool untilStateChange) {
    // Flipping the mask within the six axes leaves the bits to keep: freeing rotation z (64)
    // stores 126 ^ 64 = 62, which Fold then ANDs in.
    Append(ConstraintRequest{owner, mask ^ kAllAxes, true}, untilStateChange);
}

void ConstraintLockModule::Append(ConstraintRequest request, bool untilStateChange) {
    // The mark belongs to the owner, not to this request, so the state change also ends requests
    // the same owner added without it.
    if (untilStateChange) StateOwners.Add(request.Owner);
    Requests.push_back(std::move(request));
    Apply();
}

void ConstraintLockModule::RemoveRequest(const std::string& owner) {
    std::erase_if(Requests, [&](const ConstraintRequest& request) { return request.Owner == owner; });
    // Clears the mark too, or a later lasting request under this key would end at the next state
    // change.
    StateOwners.Remove(owner);
    Apply();
}

bool ConstraintLockModule::HasRequest(const std::string& owner) const {
    return std::any_of(Requests.begin(), Requests.end(),
                       [&](const ConstraintRequest& request) { return request.Owner == owner; });
}

int32_t ConstraintLockModule::Fold() const {
    int32_t mask = 0;
    // Order decides: base 112, freeze 2 and release 62 give 112 | 2 = 114, then 114 & 62 = 50. A
    // freeze of 64 added after that release would hold again.
    for (const ConstraintRequest& request : Requests) mask = request.And ? mask & request.Mask : mask | request.Mask;
    return mask;
}

void ConstraintLockModule::Apply() {
    if (!Actor) return;
    if (const auto body = Actor->GetComponent<Rigidbody>()) body->set_constraints(static_cast<RigidbodyConstraints>(Fold()));
    // A body tilted while its rotation was free stands upright again when the lock changes.
    const float yaw = Actor->transform()->eulerAngles().y;
    ActorOrientation::PlaceAt(engine::Box(Actor), Actor->gameObject(), engine::Vector3(0.0f, yaw, 0.0f));
}

int32_t ConstraintLockModule::BuildMask(bool positionX, bool positionY, bool positionZ, bool rotationX,
                                        bool rotationY, bool rotationZ) {
    const auto bit = [](bool on, RigidbodyConstraints flag) { return on ? static_cast<int32_t>(flag) : 0; };
    return bit(positionX, RigidbodyConstraints::FreezePositionX) | bit(positionY, RigidbodyConstraints::FreezePositionY) |
           bit(positionZ, RigidbodyConstraints::FreezePositionZ) | bit(rotationX, RigidbodyConstraints::FreezeRotationX) |
           bit(rotationY, RigidbodyConstraints::FreezeRotationY) | bit(rotationZ, RigidbodyConstraints::FreezeRotationZ);
}

void ConstraintLockModule::OnStateChanged(const engine::Box&, const std::shared_ptr<ValueEventArgs>&) {
    if (StateOwners.Count() == 0) return;
    bool removed = false;
    // Walks backwards, since erasing shifts only the entries behind i, which have been checked
    // already.
    for (size_t i = Requests.size(); i-- > 0;)
        if (StateOwners.Contains(Requests[i].Owner)) {
            Requests.erase(Requests.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    StateOwners.Clear();
    // Applies once after all removals, and not at all when none matched, because Apply also resets
    // the actor's tilt.
    if (removed) Apply();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ConstraintLockModule;
    engine::Registration::Class<ConstraintLockModule>("skarvel.ConstraintLockModule")
        .Base<skarvel::ActorModule>()
        .Field("Requests", &ConstraintLockModule::Requests)
        .Field("Orientation", &ConstraintLockModule::Orientation, {.attributes = skarvel::InjectAttribute::Mark()})
        .Constructor<>();
}
