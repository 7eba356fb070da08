/*
 * Checks how a command's request is made, how it moves through its states, and how its handler,
 * listeners and parent hear of it. Requests come straight from Request::Create or from a handler's
 * CreateRequest, and are then driven by Start and Finish or by the handler's Execute, Complete,
 * Interrupt and Cancel. The request kinds declared here are created through reflection, so the
 * registration at the bottom has to list the constructors the tests count on. Problems in creation
 * show up as console warnings, which the fixture counts.
 */
#include <gtest/gtest.h>

#include "actors/commands/CommandHandler.h"
#include "actors/components/ActorPart.h"
#include "actors/requests/Request.h"
#include "actors/requests/SequenceRequest.h"
#include "engine/console/Console.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"
#include "tests/actors/ActorFixture.h"

namespace skarvel::testing {
namespace {

using engine::Box;
using engine::Ref;
using engine::TypeInfo;
using Calls = std::vector<std::string>;

/// Records which constructor made it.
class PickyRequest : public Request {
public:
    PickyRequest() : Made("()") {}
    // An empty reference gets its own text, so a test can tell a null argument that reached this
    // constructor from the constructor without parameters.
    explicit PickyRequest(const Ref<engine::GameObject>& target) : Made(target ? "(GameObject)" : "(GameObject none)") {}
    std::string Made;
};

// Has no constructor without parameters, so creating it without arguments has to fail.
class TargetOnlyRequest : public Request {
public:
    explicit TargetOnlyRequest(const Ref<engine::GameObject>&) {}
};

// An argument can fit both reference constructors, which shows how overlapping candidates are
// ranked: the tests expect the MonoBehaviour one for an actor and also for an empty box.
class ComponentRequest : public Request {
public:
    explicit ComponentRequest(const Ref<engine::Component>&) : Made("(Component)") {}
    explicit ComponentRequest(const Ref<engine::MonoBehaviour>&) : Made("(MonoBehaviour)") {}
    explicit ComponentRequest(float) : Made("(float)") {}
    std::string Made;
};

class RequestTest : public ActorTest {
protected:
    // Makes the actor on first use and shares it afterwards, so handlers made in one test belong
    // to the same actor unless the test replaces actor_.
    std::shared_ptr<HoldHandler> MakeHandler(const Ref<ActorPart>& part = {}, int32_t channels = 0) {
        if (!actor_) actor_ = MakeActor("Walker");
        return CommandHandler::Make<HoldHandler>(actor_, part, channels);
    }
    // Goes round the handler's own CreateRequest so that the test can name the kind and arguments
    // directly.
    std::shared_ptr<Request> MakeOf(const TypeInfo* kind, CommandArguments args) {
        return Request::Create(MakeHandler(), "hold", kind, {}, nullptr, std::move(args));
    }
    // Adds each comparison as 0 or 1 over all the lines the console holds, so the figure is a
    // running total and not the number since the last call.
    static size_t Warnings() {
        size_t count = 0;
        for (const auto& line : engine::Console::Lines()) count += line.type == engine::LogType::Warning;
        return count;
    }

    // Empty until MakeHandler or a test fills it, so make a handler before using it.
    Ref<ActorRoot> actor_;
};

TEST_F(RequestTest, CreateChoosesTheConstructorByTheArgumentsRunTimeTypes) {
    auto handler = MakeHandler();
    const Box position(engine::Vector3(1, 2, 3));
    auto plain = Request::Create(handler, "hold:1", nullptr, {}, nullptr, std::vector<Box>{position});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(typeid(*plain), typeid(Request));
    EXPECT_EQ(plain->Args()->size(), 1u);
    EXPECT_EQ(plain->Handler(), handler);

    // PickyRequest has no constructor that takes a Vector3. Creation then falls back to the one
    // without parameters, and does so without a warning.
    auto picky = Request::Create(handler, "hold", &TypeInfo::Of<PickyRequest>(), {}, nullptr,
                                 std::vector<Box>{position});
    ASSERT_NE(std::dynamic_pointer_cast<PickyRequest>(picky), nullptr);
    EXPECT_EQ(std::static_pointer_cast<PickyRequest>(picky)->Made, "()");
    EXPECT_EQ(Warnings(), 0u);

    struct Row {
        const TypeInfo* kind;
        std::vector<Box> args;
        std::string made;
    };
    const Ref<engine::GameObject> other = Make("Other");
    // Box(7) holds an int but is expected to reach the float constructor, so matching allows a
    // numeric conversion. An empty Box still counts as one argument: PickyRequest gets an empty
    // target instead of its constructor without parameters, and ComponentRequest prefers
    // MonoBehaviour to Component.
    for (const Row& row : {Row{&TypeInfo::Of<ComponentRequest>(), {Box(actor_)}, "(MonoBehaviour)"},
                           Row{&TypeInfo::Of<ComponentRequest>(), {Box(7)}, "(float)"},
                           Row{&TypeInfo::Of<PickyRequest>(), {Box()}, "(GameObject none)"},
                           Row{&TypeInfo::Of<ComponentRequest>(), {Box()}, "(MonoBehaviour)"},
                           Row{&TypeInfo::Of<PickyRequest>(), {Box(other)}, "(GameObject)"}}) {
        auto made = Request::Create(handler, "hold", row.kind, {}, nullptr, row.args);
        ASSERT_NE(made, nullptr) << row.made;
        // The two kinds declare Made separately, so the cast has to follow the row's kind; a
        // static cast to the wrong class would be undefined behaviour.
        const std::string chosen = row.kind == &TypeInfo::Of<PickyRequest>()
                                       ? std::static_pointer_cast<PickyRequest>(made)->Made
                                       : std::static_pointer_cast<ComponentRequest>(made)->Made;
        EXPECT_EQ(chosen, row.made);
    }
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(RequestTest, AKindThatCannotBeMadeWarnsOnceAndGivesNone) {
    EXPECT_EQ(MakeOf(&TypeInfo::Of<TargetOnlyRequest>(), std::nullopt), nullptr);
    ASSERT_EQ(Warnings(), 1u);
    std::string warning;
    // The count was just asserted to be one, so the last match kept by this loop is that single
    // warning.
    for (const auto& line : engine::Console::Lines())
        if (line.type == engine::LogType::Warning) warning = line.message;
    // The message has to name the command, the actor, the registered type name and the reason.
    for (const char* part : {"hold", "Walker", "tests.TargetOnlyRequest", "No constructor"})
        EXPECT_NE(warning.find(part), std::string::npos) << warning;
}

TEST_F(RequestTest, TheRunnerDropsACommandWhoseRequestCannotBeMadeWithoutAFurtherMessage) {
    auto handler = MakeHandler();
    // The handler takes the kind for its requests from this field, so the runner meets the failure
    // on its ordinary path.
    handler->RequestType = &TypeInfo::Of<TargetOnlyRequest>();
    actor_->AddAction(handler);
    EXPECT_EQ(actor_->RunCommand("hold"), nullptr);
    // The single warning is the one from creation; the runner adds neither a second warning nor an
    // error.
    EXPECT_EQ(Warnings(), 1u);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(RequestTest, EachStartAndFinishIsHeardByTheHandlersPresentThen) {
    auto handler = MakeHandler();
    auto request = handler->CreateRequest("hold", nullptr, std::nullopt);
    Calls heard;
    // Adds one more listener to Finished on each call; the name tells in the log which listener
    // was reached.
    auto listen = [&](const char* name) {
        request->Finished.Add(Request::FinishedEvent::Handler::FromLambda(
            request, [&heard, name](const Box&, const std::shared_ptr<RequestFinishedArgs>& args) {
                heard.push_back(std::string(name) + (args->Succeeded ? " ok" : " failed"));
            }));
    };
    int starts = 0;
    request->Started.Add(Request::StartedEvent::Handler::FromLambda(
        request, [&starts](const Box&, const std::shared_ptr<engine::EventArgs>&) { ++starts; }));
    request->Start();
    // Starting a running request again raises no second Started event.
    request->Start();
    EXPECT_EQ(starts, 1);
    listen("before");
    request->Finish(true);
    listen("between");
    request->Finish(false);
    // Each listener hears one finish only: "before" is gone by the second finish, and "between"
    // was added after the first. The state still follows the later call, from succeeded to failed.
    EXPECT_EQ(heard, (Calls{"before ok", "between failed"}));
    EXPECT_EQ(request->State(), Request::Failed);
    EXPECT_TRUE(request->IsDone());
}

TEST_F(RequestTest, ADisabledSourcePartEndsTheRunningRequestOnce) {
    auto actor = MakeActor("Walker");
    actor_ = actor;
    auto part = Make("Arm", actor->gameObject())->AddComponent<ActorPart>();
    Step();
    // Both ways of watching the source part are covered: 0 stands for a request without channels,
    // 1 for one that uses a channel.
    for (int32_t channels : {0, 1}) {
        CallLog::Clear();
        auto handler = MakeHandler(part, channels);
        auto request = handler->CreateRequest("hold", nullptr, std::nullopt);
        ASSERT_EQ(request->SourcePart(), part);
        int finishes = 0;
        request->Finished.Add(Request::FinishedEvent::Handler::FromLambda(
            request, [&finishes](const Box&, const std::shared_ptr<RequestFinishedArgs>& args) {
                // A success adds 100 and a failure adds 1, so a total of exactly 1 proves a single
                // failed finish. Two failures would give 2, and any success at least 100.
                finishes += args->Succeeded ? 100 : 1;
            }));
        handler->Execute(request);
        EXPECT_TRUE(request->IsRunning());
        EXPECT_TRUE(handler->IsTracked(request));
        part->set_enabled(false);
        EXPECT_EQ(request->State(), Request::Failed) << channels;
        EXPECT_EQ(finishes, 1) << channels;
        EXPECT_FALSE(handler->IsTracked(request)) << channels;
        // Only the channel-less request listens itself, and interrupts through its handler.
        EXPECT_EQ(CallLog::Entries().size(), channels == 0 ? 1u : 0u) << channels;
        // Enabled again so that the second round starts from the same state as the first.
        part->set_enabled(true);
    }
}

TEST_F(RequestTest, HandlerStateChangesApplyOnlyInTheirStates) {
    auto handler = MakeHandler();
    auto request = handler->CreateRequest("hold", nullptr, std::nullopt);
    // Neither call has an effect on a request that has not begun, so it stays New.
    handler->Interrupt(request);
    handler->Complete(request);
    EXPECT_EQ(request->State(), Request::New);
    handler->Execute(request);
    // Cancel still acts on an interrupted request and ends it as Failed. The later Complete cannot
    // turn that result into a success.
    request->MarkInterrupted();
    handler->Cancel(request);
    EXPECT_EQ(request->State(), Request::Failed);
    handler->Complete(request);
    EXPECT_EQ(request->State(), Request::Failed);

    // With no kind set, the handler falls back to the plain Request.
    handler->RequestType = nullptr;
    auto plain = handler->CreateRequest("hold:x", nullptr, std::vector<Box>{Box(1)});
    EXPECT_EQ(typeid(*plain), typeid(Request));
    EXPECT_EQ(handler->ToString(), "Command hold (tests.HoldHandler)");
}

TEST_F(RequestTest, ParentsDropFinishedChildren) {
    auto handler = MakeHandler();
    auto parent = handler->CreateRequest("hold", nullptr, std::nullopt);
    auto done = handler->CreateRequest("hold", nullptr, std::nullopt);
    auto open = handler->CreateRequest("hold", nullptr, std::nullopt);
    parent->AddChild(done);
    parent->AddChild(open);
    done->Finish(true);
    // By the time this third child has been added, the finished one is gone, so two remain and the
    // open one has moved to the front.
    parent->AddChild(handler->CreateRequest("hold", nullptr, std::nullopt));
    ASSERT_EQ(parent->Children().size(), 2u);
    EXPECT_EQ(parent->Children().front(), open);
}

TEST_F(RequestTest, ASequenceFollowsItsLatestPart) {
    auto handler = MakeHandler();
    SequenceRequest sequence(std::nullopt, nullptr);
    auto first = handler->CreateRequest("hold", nullptr, std::nullopt);
    // From here the sequence reads its state from the part: New before the part starts and Running
    // after, without any call on the sequence itself.
    sequence.SetCurrent(first);
    EXPECT_EQ(sequence.State(), Request::New);
    first->Start();
    EXPECT_EQ(sequence.State(), Request::Running);
    auto second = handler->CreateRequest("hold", nullptr, std::nullopt);
    // The second part is New, but passing that on would make a sequence already under way look as
    // if it had not begun.
    sequence.SetCurrent(second);
    EXPECT_EQ(sequence.State(), Request::Running) << "a new second part still reads running";
    second->Finish(false);
    EXPECT_EQ(sequence.State(), Request::Failed);
    // A null part reads as a failure, yet Stop afterwards still ends the sequence as Succeeded.
    sequence.SetCurrent(nullptr);
    EXPECT_EQ(sequence.State(), Request::Failed) << "a part that could not be made";
    sequence.Stop();
    EXPECT_EQ(sequence.State(), Request::Succeeded);
    // The state is derived from the parts, so setting it directly is refused with an exception.
    EXPECT_THROW(sequence.set_State(Request::Running), engine::InvalidOperationError);
}

} // namespace
} // namespace skarvel::testing

// Creation by kind can choose only among the constructors listed here, so one added to a class
// above stays out of reach until it is listed too. The name strings also matter: the test for a
// failed creation looks for "tests.TargetOnlyRequest" in the warning.
ENGINE_REGISTRATION {
    using namespace skarvel::testing;
    engine::Registration::Class<PickyRequest>("tests.PickyRequest")
        .Base<skarvel::Request>()
        .Constructor<>()
        .Constructor<engine::Ref<engine::GameObject>>();
    engine::Registration::Class<TargetOnlyRequest>("tests.TargetOnlyRequest")
        .Base<skarvel::Request>()
        .Constructor<engine::Ref<engine::GameObject>>();
    engine::Registration::Class<ComponentRequest>("tests.ComponentRequest")
        .Base<skarvel::Request>()
        .Constructor<engine::Ref<engine::Component>>()
        .Constructor<engine::Ref<engine::MonoBehaviour>>()
        .Constructor<float>();
}
