#pragma once
// Surface properties of colliders: an asset, loaded from a material file of the content
// folder or made by code. Shared by every collider that uses it: a change reaches their
// contacts from the next physics step.

#include <string>
#include <string_view>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicMaterialCombine.h"

namespace engine {

class PhysicMaterial final : public Object {
public:
    PhysicMaterial();
    explicit PhysicMaterial(std::string name);
    /// A copy of source's settings under source's name.
    PhysicMaterial(const PhysicMaterial& source);

    /// A new material the engine keeps until destroyed or the session ends.
    static Ref<PhysicMaterial> Create(std::string name = {});
    /// A new material with source's settings.
    static Ref<PhysicMaterial> Create(const Ref<PhysicMaterial>& source);
    /// The material a material file describes; SceneFileError naming the file and the field
    /// when the file is not one.
    static std::shared_ptr<PhysicMaterial> Parse(const std::string& contentPath, std::string_view text);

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

    std::string TypeName() const override { return "PhysicMaterial"; }

    /// Combines two values by the mode that wins between the two materials.
    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);

private:
    float dynamicFriction_ = 0.6f;
    float staticFriction_ = 0.6f;
    float bounciness_ = 0.0f;
    PhysicMaterialCombine frictionCombine_ = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine_ = PhysicMaterialCombine::Average;
};

} // namespace engine
