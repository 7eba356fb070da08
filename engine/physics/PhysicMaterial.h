#pragma once
// Surface properties of colliders. Shared by every collider that uses it: a change
// reaches their contacts from the next physics step.

#include <memory>
#include <string>

#include "engine/physics/PhysicMaterialCombine.h"

namespace engine {

class PhysicMaterial {
public:
    PhysicMaterial() = default;
    explicit PhysicMaterial(std::string name) : name_(std::move(name)) {}

    /// The material's name.
    const std::string& name() const { return name_; }
    void set_name(std::string value) { name_ = std::move(value); }
    /// Friction while sliding, 0 to 1 (0.6 by default); the solver's friction coefficient.
    float dynamicFriction() const { return dynamicFriction_; }
    void set_dynamicFriction(float value) { dynamicFriction_ = value; }
    /// Friction at rest, 0 to 1 (0.6 by default).
    float staticFriction() const { return staticFriction_; }
    void set_staticFriction(float value) { staticFriction_ = value; }
    /// 0 keeps no energy in a bounce, 1 keeps all of it.
    float bounciness() const { return bounciness_; }
    void set_bounciness(float value) { bounciness_ = value; }
    /// How the friction of two materials combines.
    PhysicMaterialCombine frictionCombine() const { return frictionCombine_; }
    void set_frictionCombine(PhysicMaterialCombine value) { frictionCombine_ = value; }
    /// How the bounciness of two materials combines.
    PhysicMaterialCombine bounceCombine() const { return bounceCombine_; }
    void set_bounceCombine(PhysicMaterialCombine value) { bounceCombine_ = value; }

    /// Combines two values by the mode that wins between the two materials.
    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);

private:
    std::string name_;
    float dynamicFriction_ = 0.6f;
    float staticFriction_ = 0.6f;
    float bounciness_ = 0.0f;
    PhysicMaterialCombine frictionCombine_ = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine_ = PhysicMaterialCombine::Average;
};

} // namespace engine
