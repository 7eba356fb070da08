#pragma once
// Physics objects built in code, targets that answer interaction codes, and contacts made
// by hand so speeds and angles are exact.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/messages/IMessageHandler.h"
#include "framework/physics/PhysicsObject.h"
#include "framework/tags/TagListSource.h"
#include "tests/support/EngineTest.h"

namespace skarvel::testing {

/// Answers every code with a fixed result and keeps the codes.
class CodeTarget : public engine::MonoBehaviour, public IMessageHandler {
public:
    std::vector<int32_t> codes;
    int32_t answer = 1;
    int32_t HandleMessage(const engine::Box&, int32_t code) override {
        codes.push_back(code);
        return answer;
    }
};

class PhysicsObjectFixture : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runtime().time().frameTime = runtime().time().fixedDeltaTime;
    }

    /// A floating dynamic box with a physics object.
    engine::Ref<PhysicsObject> Prop(const std::string& name, const engine::Vector3& position = engine::Vector3::zero()) {
        auto object = Make(name);
        object->transform()->set_position(position);
        object->AddComponent<engine::BoxCollider>();
        object->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        return object->AddComponent<PhysicsObject>();
    }

    /// A target with a collider and a handler; tagged when tag is given.
    engine::Ref<CodeTarget> Target(const std::string& name, const char* tag = nullptr) {
        auto object = Make(name);
        object->transform()->set_position({0.0f, -10.0f, 0.0f});
        object->AddComponent<engine::BoxCollider>();
        if (tag) object->AddComponent<TagListSource>()->Tags = {tag};
        return object->AddComponent<CodeTarget>();
    }

    /// A contact with the target whose relative velocity and contact normal are given (x-y).
    static engine::Collision Contact(const engine::Ref<CodeTarget>& target, const engine::Vector3& relative,
                                     const engine::Vector3& normal = engine::Vector3::up()) {
        auto collider = target->GetComponent<engine::Collider>();
        return engine::Collision(collider, relative, engine::Vector3::zero(),
                                 {engine::ContactPoint(engine::Vector3::zero(), normal, {}, collider, 0.0f)});
    }
};

} // namespace skarvel::testing
