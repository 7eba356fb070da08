#pragma once
// Keeps the actor body's frozen axes as an ordered list of owned requests, so that
// the components and actions that freeze and free axes cannot undo each other: the
// body's constraints are always the fold of the whole list.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/modules/ActorModule.h"
#include "bodies/constraints/ConstraintRequest.h"
#include "engine/collections/HashSet.h"
#include "engine/lang/EventArgs.h"

namespace skarvel {

class ActorOrientation;
class ValueEventArgs;

class ConstraintLockModule : public ActorModule {
public:
    /// The owner of the first request, which holds the body's own constraints.
    static constexpr const char* kBaseOwner = "Body";
    /// Every position and rotation axis.
    static constexpr int32_t kAllAxes = 126;

    /// In the order they were added; the base request first.
    std::vector<ConstraintRequest> Requests;
    /// Owners whose requests end at the actor's next state change.
    engine::HashSet<std::string> StateOwners;
    /// Injected.
    std::shared_ptr<ActorOrientation> Orientation;

    /// Takes the body's constraints as the base request and follows the actor's state changes.
    void OnCreated() override;

    /// Freezes the mask's axes for the owner.
    void AddRequest(const std::string& owner, int32_t mask, bool untilStateChange);
    /// Frees exactly the mask's axes for the owner.
    void AddRelease(const std::string& owner, int32_t mask, bool untilStateChange);
    /// Drops every request of the owner; applies also when there was none.
    void RemoveRequest(const std::string& owner);
    bool HasRequest(const std::string& owner) const;
    /// The requests folded in order: the constraints the body gets.
    int32_t Fold() const;
    /// Puts the fold on the body and sets the actor upright about its yaw.
    void Apply();

    /// The flags of the set axes: positions x, y, z, then rotations x, y, z.
    static int32_t BuildMask(bool positionX, bool positionY, bool positionZ, bool rotationX, bool rotationY,
                             bool rotationZ);

private:
    void Append(ConstraintRequest request, bool untilStateChange);
    void OnStateChanged(const engine::Box& sender, const std::shared_ptr<ValueEventArgs>& args);
};

} // namespace skarvel
