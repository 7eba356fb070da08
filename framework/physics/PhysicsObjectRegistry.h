#pragma once
// The scene's list of physics objects, whose fixed-step and per-frame routines it runs
// in list order.

#include <vector>

#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class PhysicsObject;

class PhysicsObjectRegistry : public engine::MonoBehaviour {
public:
    static constexpr const char* kObjectName = "PhysicsObjectRegistry";

    /// Each object at most once.
    std::vector<engine::Ref<PhysicsObject>> Objects;

    /// The stored registry, else the first in the scene, else a new one on a new object.
    static engine::Ref<PhysicsObjectRegistry> Instance();
    /// The stored or scene registry; none is created.
    static engine::Ref<PhysicsObjectRegistry> InstanceIfExists();

    void Add(const engine::Ref<PhysicsObject>& object);
    void Remove(const engine::Ref<PhysicsObject>& object);

    void FixedUpdate() override;
    void Update() override;
};

} // namespace skarvel
