/*
 * Checks the handlers for noticing targets, playing sounds, writing messages and seeking a point
 * by force. A command text passes through three stages, which the Run helper chains: creating the
 * request, asking whether it can run, and executing it. Malformed text is refused at the first
 * stage with a null request, while an object that has died since is caught at the second. Effects
 * are read from the awareness, the console and the rigidbody.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/CommandWords.h"
#include "actions/targets/TargetRequest.h"
#include "actors/sensing/LogMessageHandler.h"
#include "actors/sensing/NoticeTargetHandler.h"
#include "actors/sensing/PlaySoundHandler.h"
#include "actors/sensing/SeekForceAction.h"
#include "actors/sensing/SensingRequests.h"
#include "engine/console/Console.h"
#include "engine/console/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "tests/actors/SensingFixture.h"

namespace skarvel::testing {
namespace {

using engine::Ref;
using engine::Vector3;

class SensingHandlersTest : public SensingTest {
protected:
    template <class H>
    std::shared_ptr<H> Handler() {
        return CommandHandler::Make<H>(actor, Ref<ActorPart>());
    }
    /// Makes and, when it can, runs the command; false when no request was made or it cannot run.
    static bool Run(const std::shared_ptr<CommandHandler>& handler, const std::string& text,
                    CommandArguments args = std::nullopt, const std::shared_ptr<IActorComponent>& source = nullptr) {
        const auto request = handler->CreateRequest(text, source, std::move(args));
        if (!request || !handler->CanExecute(request)) return false;
        handler->Execute(request);
        // A command still running after Execute also gives false, so this helper suits only
        // commands that complete within the call.
        return request->State() == Request::Succeeded;
    }
    static CommandArguments With(const Ref<engine::GameObject>& object) {
        return std::vector<engine::Box>{engine::Box(object)};
    }
    // Builds a fresh copy on each call, so call it again after a command to see new lines.
    static std::vector<std::string> InfoLines() {
        std::vector<std::string> lines;
        for (const auto& line : engine::Console::Lines())
            if (line.type == engine::LogType::Log) lines.push_back(line.message);
        return lines;
    }
};

TEST_F(SensingHandlersTest, NoticeFillsTheSlotsItsKindNamesAndTheOtherWordForgets) {
    const auto notice = Handler<NoticeTargetHandler>();
    const std::string word = CommandWords::Notice;
    struct Case {
        std::string kind;
        bool target, secondary;
    };
    // A kind in capitals still matches, and one that names neither slot fills both.
    for (const Case& c : {Case{CommandWords::NoticeKindSecondary, false, true}, Case{CommandWords::NoticeKindTarget, true, false},
                          Case{"SECONDARY", false, true}, Case{"anything", true, true}}) {
        auto object = At("Seen", 2);
        ASSERT_TRUE(Run(notice, word + ":" + c.kind, With(object))) << c.kind;
        Step();
        EXPECT_EQ(awareness->Target() == object, c.target) << c.kind;
        EXPECT_EQ(awareness->SecondaryTarget() == object, c.secondary) << c.kind;
        awareness->Forget(object, nullptr);
        engine::Object::DestroyImmediate(object);
        Step();
    }

    auto object = At("Known", 2);
    // Noticed through a source of the test's own and not through the handler, so the forgetting
    // word has to work across sources.
    awareness->Notice(object, Source(true, true), false);
    EXPECT_TRUE(Run(notice, CommandWords::Unnotice, With(object)));
    EXPECT_FALSE(awareness->IsKnown(object)) << "forgotten whatever noticed it";

    // The word needs a kind and allows nothing after it, so one part and three parts are both
    // refused.
    for (const std::string& malformed : {word, word + ":target:extra"})
        EXPECT_EQ(notice->CreateRequest(malformed, nullptr, With(object)), nullptr) << malformed;
    EXPECT_EQ(notice->CreateRequest(word + ":target", nullptr, std::nullopt), nullptr) << "no object";
    // The request is made while the object is alive and checked after its death, so creation
    // succeeds and only the later check can refuse it.
    const auto request = notice->CreateRequest(word + ":target", nullptr, With(object));
    engine::Object::DestroyImmediate(object);
    EXPECT_FALSE(notice->CanExecute(request)) << "a dead object";
}

TEST_F(SensingHandlersTest, SoundNeedsExactlyTwoParts) {
    const auto sound = Handler<PlaySoundHandler>();
    const std::string word = CommandWords::PlaySound;
    EXPECT_EQ(sound->CreateRequest(word, nullptr, std::nullopt), nullptr);
    EXPECT_EQ(sound->CreateRequest(word + ":a:b", nullptr, std::nullopt), nullptr);
    // The cast proves that the handler makes its own kind of request, which carries the part after
    // the colon as the sound's name.
    const auto request = std::dynamic_pointer_cast<SoundRequest>(sound->CreateRequest(word + ":Step", nullptr, std::nullopt));
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->SoundName(), "Step");
    EXPECT_TRUE(Run(sound, word + ":Nothing")) << "an unregistered sound plays nothing and still completes";
}

TEST_F(SensingHandlersTest, LogWritesTheMessageVerbatimAndTheBreakWordBreaks) {
    const auto log = Handler<LogMessageHandler>();
    const std::string word = CommandWords::LogMessage;
    EXPECT_EQ(log->CreateRequest(word, nullptr, std::nullopt), nullptr);
    EXPECT_EQ(log->CreateRequest(word + ":a:b", nullptr, std::nullopt), nullptr);

    // The second brace is never closed, so a logger that treated the message as a format string
    // would fail or change it.
    ASSERT_TRUE(Run(log, word + ":value {0} and {1"));
    ASSERT_FALSE(InfoLines().empty());
    EXPECT_NE(InfoLines().back().find("value {0} and {1"), std::string::npos) << InfoLines().back();
    EXPECT_EQ(engine::Debug::BreakCount(), 0);

    // Unlike the log word, this one is accepted without a second part.
    ASSERT_TRUE(Run(log, "BREAK"));
    EXPECT_NE(InfoLines().back().find(CommandWords::BreakMessage), std::string::npos) << InfoLines().back();
    EXPECT_EQ(engine::Debug::BreakCount(), 1);
}

TEST_F(SensingHandlersTest, SeekForceArrivesBrakesAndNeverPushesZ) {
    const auto seek = actor->gameObject()->AddComponent<SeekForceAction>();
    struct Case {
        float distance, velocity, force;
    };
    // Each row gives distance, velocity and expected force. At speed 10 the force still pushes
    // from 3 units but turns to braking at 1. From rest, 30 units give 5 and 45 give 10, 0.4
    // counts as arrived, and -30 mirrors 30. At 20 units a speed of 25 gets no further push.
    for (const Case& c : {Case{1, 10, -5}, Case{3, 10, 5}, Case{30, 0, 5}, Case{45, 0, 10}, Case{0.4f, 0, 0},
                          Case{-30, 0, -5}, Case{20, 25, 0}})
        EXPECT_FLOAT_EQ(seek->AxisForce(engine::ForceMode::Acceleration, c.distance, c.velocity, 1.0f), c.force)
            << c.distance << " at " << c.velocity;
    EXPECT_EQ(seek->SeekForce(Vector3(0, 0, 30), Vector3::zero()), Vector3::zero());
    // The same 30 units that give 5 along x in the table give half of that, 2.5, along y.
    EXPECT_FLOAT_EQ(seek->SeekForce(Vector3(0, 30, 0), Vector3::zero()).y, 2.5f) << "vertical scale 0.5";

    Step(2);
    // The target is 30 units off in z as well, so a z velocity of zero afterwards shows that the
    // depth was ignored.
    const auto request = seek->CreateRequest("seek", nullptr, std::vector<engine::Box>{engine::Box(Vector3(30, 0, 30))});
    ASSERT_NE(std::dynamic_pointer_cast<TargetRequest>(request), nullptr);
    ASSERT_TRUE(seek->CanExecute(request));
    seek->Execute(request);
    Step();
    const Vector3 velocity = actor->GetComponent<engine::Rigidbody>()->velocity();
    // 30 units from rest give an acceleration of 5, and one step of 0.02 s turns that into 0.1
    // units a second.
    EXPECT_NEAR(velocity.x, 5.0f * 0.02f, 1e-4f) << "one step of acceleration";
    EXPECT_EQ(velocity.z, 0.0f);
    EXPECT_EQ(request->State(), Request::Succeeded);
}

} // namespace
} // namespace skarvel::testing
