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
#include "tests/actions/ActionFixture.h"

namespace skarvel::testing {

class AttachmentTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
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

    engine::Ref<ActorRoot> actor;
    engine::Ref<engine::GameObject> pelvis;
    engine::Ref<engine::GameObject> hand;
    std::shared_ptr<AttachmentModule> slots;
};

} // namespace skarvel::testing
