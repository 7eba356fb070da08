/*
 * Checks the commands that act as conditions: chance, ground contact, side of the target, tags and
 * speed, along with the number parsing of wait. A gate answers through RunCommand itself, where a
 * request that succeeded means "pass" and no request means "blocked", and the Passes helpers turn
 * that into a bool. Malformed arguments block just as an unmet condition does. Misuse, such as
 * measuring speed without a body or handing over a foreign request, throws instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/CommandWords.h"
#include "actions/gates/TargetDirectionCheckHandler.h"
#include "actions/gates/WaitHandler.h"
#include "actions/gates/WaitRequest.h"
#include "bodies/ground/GroundContactModule.h"
#include "engine/lang/Exceptions.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "framework/tags/TagListSource.h"
#include "framework/tags/Tags.h"
#include "tests/actions/ActionFixture.h"
#include "tests/support/CommaLocale.h"

namespace skarvel::testing {
namespace {

using engine::Box;
using engine::Ref;
using engine::Vector3;
namespace W = CommandWords;

class GateHandlerTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        actor = Actor("Crab");
    }
    Ref<ActorRoot> Actor(const std::string& name, std::vector<std::string> tags = {}) {
        auto object = Make(name);
        // Tags are set before the actor component is added, so the actor never exists without
        // them.
        if (!tags.empty()) object->AddComponent<TagListSource>()->Tags = std::move(tags);
        auto made = object->AddComponent<ActorRoot>();
        Step();
        return made;
    }
    // A plain object with no actor on it, for use as ground or as an argument.
    Ref<engine::GameObject> Tagged(const std::string& name, std::vector<std::string> tags) {
        auto object = Make(name);
        if (!tags.empty()) object->AddComponent<TagListSource>()->Tags = std::move(tags);
        return object;
    }
    /// Whether the gate lets the command through, as the runner decides it.
    bool Passes(const std::string& text, CommandArguments args = {}) { return Passes(actor, text, std::move(args)); }
    // A null request is a normal "no". A request that exists must already have succeeded, so a
    // gate that stays running or fails is reported here and not mistaken for a pass.
    static bool Passes(const Ref<ActorRoot>& on, const std::string& text, CommandArguments args = {}) {
        auto request = on->RunCommand(text, std::move(args));
        if (request) {
            EXPECT_EQ(request->State(), Request::Succeeded) << text;
        }
        return request != nullptr;
    }

    Ref<ActorRoot> actor;
};

TEST_F(GateHandlerTest, ChancePassesWhenTheDrawIsNotAboveP) {
    // A fixed seed makes the draws repeatable. That matters at p = 0, where a draw of exactly 0 is
    // not above p and would pass.
    engine::Random::InitState(7);
    struct Case {
        std::string p;
        int passes;
    };
    // No draw exceeds 1, so p of 1 or 2 passes 20 times out of 20, while -1 lies below any draw.
    // Text that is no number blocks the gate.
    for (const Case& c : {Case{"1", 20}, Case{"2", 20}, Case{"0", 0}, Case{"-1", 0}, Case{"x", 0}}) {
        int passed = 0;
        for (int i = 0; i < 20; ++i) passed += Passes(std::string(W::Chance) + ":" + c.p);
        EXPECT_EQ(passed, c.passes) << c.p;
    }
    EXPECT_FALSE(Passes(W::Chance));
    EXPECT_FALSE(Passes(std::string(W::Chance) + ":1:1"));
}

TEST_F(GateHandlerTest, TheGroundWordsFollowTheGroundStateAndItsTags) {
    const auto ground = actor->GetModule<GroundContactModule>();
    const auto floor = Tagged("Floor", {});
    const auto bridge = Tagged("Bridge", {Tags::Player});
    const std::string grounded = W::Grounded, airborne = W::Airborne, player = Tags::Player;
    struct Case {
        Ref<engine::GameObject> on;  // none: in the air
        std::string text;
        bool passes;
    };
    // The bare words look at contact alone. With tags added, the ground object must carry at least
    // one of the listed tags: the untagged floor fails, and the bridge passes on the second name
    // of "nosuch,player". A second colon argument blocks the gate even on the ground.
    for (const Case& c : {Case{floor, grounded, true}, Case{floor, airborne, false}, Case{{}, airborne, true},
                          Case{{}, grounded, false}, Case{floor, "GROUNDED", true},
                          Case{floor, grounded + ":" + player, false}, Case{bridge, grounded + ":nosuch," + player, true},
                          Case{floor, grounded + ":a:b", false}}) {
        // The flag follows from the object: an empty reference stands for being in the air.
        ground->SetOverride(c.on, c.on.Get() != nullptr);
        ground->GroundObject = c.on;
        EXPECT_EQ(Passes(c.text), c.passes) << c.text << (c.on ? " on " + c.on->name() : " in the air");
    }
}

TEST_F(GateHandlerTest, TheTargetSideDependsOnFacingAndForCreaturesOnALowerHorizon) {
    auto creature = Actor("Creature", {Tags::Creature});
    auto leftFacing = Actor("Left");
    leftFacing->transform()->set_eulerAngles({0, 270, 0});
    const std::string word = std::string(W::TargetSide) + ":";
    struct Case {
        Ref<ActorRoot> from;
        Vector3 offset;
        std::string direction;
        bool passes;
    };
    // Front and behind compare the sideways offset with the facing, and straight above (x = 0)
    // counts as the right-hand side: front for an actor at yaw 0, behind for one at yaw 270. For
    // above and below, the usual horizon lies between offsets -1 and 2, but a creature's lies
    // lower: -1 is still above and -2 is below.
    for (const Case& c : {Case{actor, {0, 2, 0}, "front", true}, Case{actor, {0, 2, 0}, "Behind", false},
                          Case{leftFacing, {0, 2, 0}, "behind", true}, Case{leftFacing, {0, 2, 0}, "front", false},
                          Case{actor, {-1, 0, 0}, "behind", true}, Case{actor, {0, 2, 0}, "above", true},
                          Case{actor, {0, -1, 0}, "below", true}, Case{actor, {0, -1, 0}, "above", false},
                          Case{creature, {0, -1, 0}, "above", true}, Case{creature, {0, -1, 0}, "below", false},
                          Case{creature, {0, -2, 0}, "below", true}}) {
        // The offset is added to the actor's own position, so the object case and the vector case
        // below describe the same direction.
        const Vector3 at = c.from->transform()->position() + c.offset;
        auto target = Make("Target");
        target->transform()->set_position(at);
        const std::string text = word + c.direction;
        EXPECT_EQ(Passes(c.from, text, std::vector<Box>{Box(target)}), c.passes) << c.from->name() << " " << text;
        // An explicit vector is the offset itself.
        EXPECT_EQ(Passes(c.from, text, std::vector<Box>{Box(c.offset)}), c.passes) << c.from->name() << " " << text;
    }
    EXPECT_FALSE(Passes(word + "sideways", std::vector<Box>{Box(Vector3{1, 0, 0})}));
    EXPECT_FALSE(Passes(word + "front"));  // no target: no request can be made
    // A transform is not taken as a target, even though it belongs to an object with a position.
    EXPECT_FALSE(Passes(word + "front", std::vector<Box>{Box(Make("Gone")->transform())}));
}

TEST_F(GateHandlerTest, TheTagCheckWantsAGameObjectWithOneOfTheTags) {
    const auto tagged = Tagged("Tagged", {Tags::Player});
    const std::string word = std::string(W::Tagged) + ":";
    const std::string player = Tags::Player;
    EXPECT_TRUE(Passes(word + player, std::vector<Box>{Box(tagged)}));
    // One matching name in the list is enough.
    EXPECT_TRUE(Passes(word + "nosuch," + player, std::vector<Box>{Box(tagged)}));
    EXPECT_FALSE(Passes(word + "nosuch", std::vector<Box>{Box(tagged)}));
    // The argument has to be the game object itself. Its transform, an empty box and a missing
    // argument are blocked although the tag is right.
    EXPECT_FALSE(Passes(word + player, std::vector<Box>{Box(tagged->transform())}));
    EXPECT_FALSE(Passes(word + player, std::vector<Box>{Box()}));
    EXPECT_FALSE(Passes(word + player));
    EXPECT_FALSE(Passes(word + player + ":x", std::vector<Box>{Box(tagged)}));
}

TEST_F(GateHandlerTest, TheSpeedCheckComparesTheBodySpeedWithBothEndsIncluded) {
    auto body = actor->gameObject()->AddComponent<engine::Rigidbody>();
    // The speed is the length of the velocity, sqrt(9 + 16) = 5, which makes 5 the boundary value
    // in the cases below.
    body->set_velocity({3, 4, 0});
    const std::string word = std::string(W::Speed) + ":";
    const std::string most(1, W::SpeedAtMostMark), least(1, W::SpeedAtLeastMark);
    struct Case {
        std::string limit;
        bool passes;
    };
    // At exactly 5 the plain, at-most and at-least forms all pass. A plain 4.5 blocks, at least
    // 5.5 blocks and at most 6 passes. A word or a mark without a number blocks too.
    for (const Case& c : {Case{"5", true}, Case{most + "5", true}, Case{least + "5", true}, Case{"4.5", false},
                          Case{least + "5.5", false}, Case{most + "6", true}, Case{"x", false}, Case{least, false}})
        EXPECT_EQ(Passes(word + c.limit), c.passes) << c.limit;
}

TEST_F(GateHandlerTest, MisuseIsAProgrammingErrorNotACrash) {
    // Without a body to measure.
    EXPECT_THROW(actor->RunCommand(std::string(W::Speed) + ":1"), engine::InvalidOperationError);
    // A request of a kind the handler does not make.
    auto plain = std::make_shared<Request>();
    // The plain request names the right handler but is not the kind that handler creates. Either
    // CanExecute or Execute may raise the error, so both calls sit inside the checked block.
    for (const char* word : {W::Wait, W::TargetSide}) {
        const auto handler = actor->Runner->FindHandler(word);
        ASSERT_TRUE(handler) << word;
        plain->set_Handler(handler);
        EXPECT_THROW(
            {
                if (handler->CanExecute(plain)) handler->Execute(plain);
            },
            engine::ArgumentError)
            << word;
    }
}

TEST_F(GateHandlerTest, NumbersReadTheSameUnderADecimalCommaLocale) {
    // Stays in force until the test ends, so both commands are parsed under it. A parser that
    // followed the locale could stop at the point and read "0.5" as 0.
    const engine::testing::CommaLocale comma;
    auto request = std::dynamic_pointer_cast<WaitRequest>(actor->RunCommand(std::string(W::Wait) + ":0.5"));
    ASSERT_TRUE(request);
    EXPECT_FLOAT_EQ(request->Duration, 0.5f);
    // Passes for certain only if the text is accepted as a number, since a p above 1 lets any draw
    // through and unreadable text blocks.
    EXPECT_TRUE(Passes(std::string(W::Chance) + ":1.5"));
}

} // namespace
} // namespace skarvel::testing
