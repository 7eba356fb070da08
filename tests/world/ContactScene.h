#pragma once
// A small actor that moves in and out of trigger volumes laid along x.

#include <memory>
#include <string>

#include "actors/root/ActorRoot.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTest.h"
#include "world/contacts/TriggerContacts.h"

namespace skarvel::testing {

class ContactScene : public engine::testing::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        auto object = Make("Actor");
        auto sphere = object->AddComponent<engine::SphereCollider>();
        sphere->set_radius(0.1f);
        // A trigger of its own, so solid walls reach the relay's trigger events too.
        sphere->set_isTrigger(true);
        object->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        actor = object->AddComponent<ActorRoot>();
        contacts = actor->GetModule<TriggerContacts>();
    }

    /// A 2 m box centred at x, a trigger unless solid.
    engine::Ref<engine::BoxCollider> Volume(const std::string& name, float x, bool trigger = true) {
        auto object = Make(name);
        object->transform()->set_position({x, 0.0f, 0.0f});
        auto box = object->AddComponent<engine::BoxCollider>();
        box->set_size({2.0f, 2.0f, 2.0f});
        box->set_isTrigger(trigger);
        return box;
    }

    /// Puts the actor at x and lets the contacts arrive.
    void MoveTo(float x) {
        actor->transform()->set_position({x, 0.0f, 0.0f});
        Step(2);
    }

    engine::Ref<ActorRoot> actor;
    std::shared_ptr<TriggerContacts> contacts;
};

} // namespace skarvel::testing
