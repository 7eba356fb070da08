/*
 * Gives the sensing tests an actor whose commands are written to the call log and completed within
 * the same call. The base set-up runs first, then the actor gets a rigidbody and a provider that
 * offers the recording handler for every word. Body makes the moving objects the tests place
 * around it.
 */
#include "tests/actors/SensingFixture.h"

#include "actors/runner/CommandRunner.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/groups/TaggedObject.h"

namespace skarvel::testing {

void RecordingHandler::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    std::string line = "run " + request->Text();
    const auto& args = request->Args();
    // Missing or empty arguments, or a first one that is not a GameObject, leave the line as "run
    // " and the text alone.
    if (args && !args->empty() && (*args)[0].Is<engine::GameObject>())
        line += " " + (*args)[0].As<engine::Ref<engine::GameObject>>()->name();
    CallLog::Record(line);
    Complete(request);
}

void SensingTest::SetUp() {
    AwarenessTest::SetUp();
    actor->gameObject()->AddComponent<engine::Rigidbody>()->set_useGravity(false);
    auto handler = std::make_shared<RecordingHandler>(actor, engine::Ref<ActorPart>());
    actor->GetModule<CommandRunner>()->AddProvider(std::make_shared<RecordingProvider>(handler));
}

engine::Ref<engine::GameObject> SensingTest::Body(const std::string& name, float x, float y, const std::string& tag,
                                                  const engine::Vector3& velocity) {
    auto object = At(name, x, y);
    object->AddComponent<engine::SphereCollider>()->set_radius(0.5f);
    auto body = object->AddComponent<engine::Rigidbody>();
    body->set_useGravity(false);
    body->set_velocity(velocity);
    if (!tag.empty()) object->AddComponent<TaggedObject>()->SetTag(tag);
    return object;
}

} // namespace skarvel::testing
