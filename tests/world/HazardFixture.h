/*
 * Tagged puts a CodeLog on a ball, where it appends incoming codes in order of arrival, and
 * CodesOf reads that list back from the same body.
 */
#pragma once
// Bodies that keep the interaction codes they get, for the hazard tests.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/messages/IMessageHandler.h"
#include "framework/tags/TagListSource.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace skarvel::testing {

class CodeLog : public engine::MonoBehaviour, public IMessageHandler {
public:
    std::vector<int32_t> Codes;
    // Answers 0, so the sender sees no result flag set, whatever the code.
    int32_t HandleMessage(const engine::Box&, int32_t code) override {
        Codes.push_back(code);
        return 0;
    }
};

class HazardTest : public engine::testing::PhysicsTest {
protected:
    /// A floating sphere with the tags that keeps its codes.
    engine::Ref<engine::Rigidbody> Tagged(const std::string& name, const std::vector<std::string>& tags,
                                          const engine::Vector3& position, float radius = 0.25f) {
        auto body = Ball(name, position, radius);
        body->set_useGravity(false);
        // With no tags the body gets no TagListSource at all, rather than an empty one.
        if (!tags.empty()) body->gameObject()->AddComponent<TagListSource>()->Tags = tags;
        body->gameObject()->AddComponent<CodeLog>();
        return body;
    }
    // Needs a body made by Tagged. The reference points into the component, so it shows later
    // codes too and must not outlive the body.
    static const std::vector<int32_t>& CodesOf(const engine::Ref<engine::Rigidbody>& body) {
        return body->GetComponent<CodeLog>()->Codes;
    }
};

} // namespace skarvel::testing
