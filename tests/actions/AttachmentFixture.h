#pragma once
// A creature with the body parts of the slots and crates to hold: a physics object with a
// body, a collider, a look and a particle system.

#include <string>

#include "actions/attachment/AttachmentModule.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/physics/PhysicsObject.h"
#include "actors/root/ActorRoot.h"
#include "tests/support/EngineTest.h"

namespace skarvel::testing {

// Header-only, so that the tests of other folders can hold objects too.
class AttachmentTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // One physics step a frame.
        runtime().time().frameTime = runtime().time().fixedDeltaTime;
        actor = MakeActor("Crab");
        pelvis = Make("Pelvis", actor->gameObject());
        hand = Make("HandRight", actor->gameObject());
        Step();
        slots = actor->GetModule<AttachmentModule>();
    }

    /// A crate at x = 1 carried in the given mode; none without a physics object.
    engine::Ref<engine::GameObject> MakeCrate(const std::string& name, int32_t mode = 0, bool physics = true) {
        auto crate = Make(name);
        crate->transform()->set_position(engine::Vector3(1.0f, 0.0f, 0.0f));
        crate->AddComponent<engine::Rigidbody>();
        crate->AddComponent<engine::BoxCollider>();
        crate->AddComponent<engine::MeshFilter>();
        crate->AddComponent<engine::MeshRenderer>();
        crate->AddComponent<engine::ParticleSystem>();
        if (physics) crate->AddComponent<PhysicsObject>()->CarryMode = mode;
        return crate;
    }

    engine::Ref<ActorRoot> MakeActor(const std::string& name) { return Make(name)->AddComponent<ActorRoot>(); }

    engine::Ref<ActorRoot> actor;
    engine::Ref<engine::GameObject> pelvis;
    engine::Ref<engine::GameObject> hand;
    std::shared_ptr<AttachmentModule> slots;
};

} // namespace skarvel::testing
