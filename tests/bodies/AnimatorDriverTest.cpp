/*
 * These tests drive an Animator through AnimatorDriver and read back its parameters. The fixture
 * declares the parameters, then adds a body, a long-running action and the driver on one actor.
 * Run plays the part of the command system: it announces a request on the actor's event bus and
 * then starts it. The driver is expected to set a bool for as long as the command lasts and to
 * copy the body's speed into a float.
 */
#include <gtest/gtest.h>

#include "actions/base/ActorAction.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/events/CommandStartedArgs.h"
#include "actors/requests/Request.h"
#include "bodies/BodyTexts.h"
#include "bodies/animator/AnimatorDriver.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "tests/bodies/BodyFixture.h"

namespace skarvel::testing {

/// Starts its request and leaves it running.
class HoldAction : public ActorAction {
public:
    void Execute(const std::shared_ptr<Request>& request) override { Begin(request); }
};

namespace {

using engine::AnimatorControllerParameterType;
using engine::Ref;

class AnimatorDriverTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        actor = MakeActor("Mole");
        animator = actor->gameObject()->AddComponent<engine::Animator>();
        // The parameters "wave" and "kick" share their names with command words but are not bools,
        // so they show that the driver checks the type as well as the name.
        for (const auto& [name, type] : {std::pair{BodyTexts::SpeedParameter, AnimatorControllerParameterType::Float},
                                         {"wave", AnimatorControllerParameterType::Float},
                                         {"kick", AnimatorControllerParameterType::Trigger},
                                         {"grab", AnimatorControllerParameterType::Bool},
                                         {"HoldAction", AnimatorControllerParameterType::Bool}}) {
            engine::AnimatorControllerParameter parameter;
            parameter.name = name;
            parameter.type = type;
            animator->AddParameter(parameter);
        }
        body = actor->gameObject()->AddComponent<engine::Rigidbody>();
        // Without gravity the velocity a test sets stays as it is, so the speed parameter has a
        // fixed target.
        body->set_useGravity(false);
        action = actor->gameObject()->AddComponent<HoldAction>();
        actor->gameObject()->AddComponent<AnimatorDriver>();
        Step();
    }
    /// A request of the action under word, announced as started and then started.
    std::shared_ptr<Request> Run(const std::string& word) {
        action->set_Name(word);
        auto request = std::make_shared<Request>();
        request->set_Handler(SharedHandle(action));
        request->set_Text(word);
        // The event goes out before Start, with the same action in its args as the request has for
        // its handler.
        actor->Events->GetEvent<CommandStartedArgs>(ActorEvents::Name(ActorEvents::kCommandStarted))
            ->Invoke(engine::Box(), std::make_shared<CommandStartedArgs>(SharedHandle(action), request));
        request->Start();
        return request;
    }

    Ref<ActorRoot> actor;
    Ref<engine::Animator> animator;
    Ref<engine::Rigidbody> body;
    Ref<HoldAction> action;
};

TEST_F(AnimatorDriverTest, OnlyABoolNamedByTheWordOrElseTheClassIsDriven) {
    struct Case {
        // A word that names a parameter of another type drives nothing, not even the class bool.
        // Only "leap", which names no parameter, falls back to "HoldAction".
        const char* word;
        bool classBool;
    } cases[] = {{"wave", false}, {"kick", false}, {"leap", true}};
    for (const Case& c : cases) {
        auto request = Run(c.word);
        EXPECT_EQ(animator->GetBool("HoldAction"), c.classBool) << c.word;
        EXPECT_FLOAT_EQ(animator->GetFloat("wave"), 0.0f) << c.word;
        request->Finish(true);
        EXPECT_FALSE(animator->GetBool("HoldAction")) << c.word;
    }
}

TEST_F(AnimatorDriverTest, OverlappingCommandsOfOneWordClearTheBoolWhenTheFirstEnds) {
    auto first = Run("grab");
    auto second = Run("grab");
    EXPECT_TRUE(animator->GetBool("grab"));
    first->Finish(false);
    EXPECT_FALSE(animator->GetBool("grab"));
    // The bool is not counted per request: it goes false with the first end although the second
    // request still runs.
    EXPECT_TRUE(second->IsRunning());
}

TEST_F(AnimatorDriverTest, SpeedFollowsTheBodyDamped) {
    // The speed is the length of the velocity: (3, 4, 0) gives 5. One step must land strictly
    // between 0 and 5, and 60 more must come within 0.05 of it.
    body->set_velocity({3.0f, 4.0f, 0.0f});
    Step();
    const float early = animator->GetFloat(BodyTexts::SpeedParameter);
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 5.0f);
    Step(60);
    EXPECT_NEAR(animator->GetFloat(BodyTexts::SpeedParameter), 5.0f, 0.05f);
}

} // namespace
} // namespace skarvel::testing

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::testing::HoldAction>("tests.HoldAction").Base<skarvel::ActorAction>();
}
