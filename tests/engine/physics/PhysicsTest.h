#pragma once
// The physics tests' fixture: one fixed step per frame, and small scenes built in code.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OneStepPerFrame();
    }

    /// Makes each frame run exactly one fixed step (call again after changing the step).
    void OneStepPerFrame() { runtime().time().frameTime = runtime().time().fixedDeltaTime; }

    /// A static box whose top face is at height top.
    Ref<BoxCollider> Ground(float top = 0.0f, const std::string& name = "Ground") {
        auto ground = Make(name);
        ground->transform()->set_position({0.0f, top - 0.5f, 0.0f});
        auto box = ground->AddComponent<BoxCollider>();
        box->set_size({100.0f, 1.0f, 100.0f});
        return box;
    }

    /// A dynamic sphere.
    Ref<Rigidbody> Ball(const std::string& name, const Vector3& position, float radius = 0.5f, float mass = 1.0f) {
        auto object = Make(name);
        object->transform()->set_position(position);
        object->AddComponent<SphereCollider>()->set_radius(radius);
        auto body = object->AddComponent<Rigidbody>();
        body->set_mass(mass);
        return body;
    }

    /// A dynamic box.
    Ref<Rigidbody> Crate(const std::string& name, const Vector3& position, const Vector3& size = Vector3::one(),
                         float mass = 1.0f) {
        auto object = Make(name);
        object->transform()->set_position(position);
        object->AddComponent<BoxCollider>()->set_size(size);
        auto body = object->AddComponent<Rigidbody>();
        body->set_mass(mass);
        return body;
    }
};

} // namespace engine::testing
