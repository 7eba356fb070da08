#pragma once
// A request that acts on a target: an object or a direction given with the command,
// or what the actor currently perceives. The target is looked up anew on every call.

#include <cstdint>
#include <limits>

#include "actions/targets/TargetMode.h"
#include "actors/requests/Request.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace skarvel {

class ActorRoot;

class TargetRequest : public Request {
public:
    TargetRequest() = default;
    explicit TargetRequest(const engine::Vector3& vector) : ExplicitVector(vector) {}
    explicit TargetRequest(const engine::Ref<engine::GameObject>& target) : explicitTarget_(target) {}
    TargetRequest(const engine::Ref<engine::GameObject>& target, const engine::Vector3& vector)
        : ExplicitVector(vector), explicitTarget_(target) {}
    /// The component's object; ArgumentNullError for a missing component.
    explicit TargetRequest(const engine::Ref<engine::Component>& component);

    /// A direction or offset relative to the actor given with the command; unset while x is NaN.
    engine::Vector3 ExplicitVector = kUnsetVector;

    /// Bits of skarvel::TargetMode.
    int32_t TargetMode() const { return mode_; }
    void set_TargetMode(int32_t value) { mode_ = value; }
    const engine::Ref<engine::GameObject>& ExplicitTarget() const { return explicitTarget_; }
    void set_ExplicitTarget(const engine::Ref<engine::GameObject>& value) { explicitTarget_ = value; }

    /// The explicit object when allowed and live, else the perceived targets the mode allows, else none.
    engine::Ref<engine::GameObject> GetTarget() const;
    /// GetTarget gives a live object.
    bool HasTargetObject() const { return static_cast<bool>(GetTarget()); }
    /// A live target object or an explicit vector.
    bool HasTarget() const;
    /// The explicit vector when allowed and set, else from the actor to the target, else zero.
    engine::Vector3 GetTargetVector() const;
    engine::Vector3 TargetVector() const { return GetTargetVector(); }

    static constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    static constexpr engine::Vector3 kUnsetVector{kNaN, kNaN, kNaN};

private:
    /// The handler's actor; a programming error when there is none.
    ActorRoot& RequireActor() const;

    int32_t mode_ = static_cast<int32_t>(skarvel::TargetMode::Explicit);
    engine::Ref<engine::GameObject> explicitTarget_;
};

} // namespace skarvel
