/*
 * Checks which command words PlayerInputCommands sends to an actor, and when, for the move axis,
 * for control entries and for key entries. The fixture registers recording words on the actor;
 * each request adds a line to one shared list, which the tests compare by word, time and
 * direction. A frame lasts exactly one fixed step of 0.02 s, so numbers of frames turn directly
 * into times. Tests clear the list after any lead-in, because times are counted from its first
 * entry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "actors/commands/ICommandHandler.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "engine/input/HeadlessInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "input/InputTexts.h"
#include "input/controls/AxisControl.h"
#include "input/controls/ButtonControl.h"
#include "input/player/InputSwitchModule.h"
#include "input/player/PlayerInputCommands.h"
#include "tests/audio/LogCapture.h"
#include "tests/input/InputFixture.h"

namespace skarvel {
namespace {

using engine::Ref;
using engine::Vector3;
// As the duration of an entry it means firing for as long as the control or key is held.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// One command the component ran: its word, when, and the x of its move vector (NaN without one).
struct Sent {
    std::string word;
    float time;
    float x;
};

// Answers one word and remembers every command text it is asked to make.
class RecordingWord : public ICommandHandler {
public:
    RecordingWord(std::string word, std::vector<Sent>& sent) : word_(std::move(word)), sent_(sent) {}
    std::string Name() const override { return word_; }
    int32_t Channels() const override { return 0; }
    int32_t Priority() const override { return 0; }
    std::shared_ptr<Request> CreateRequest(const std::string&, const std::shared_ptr<IActorComponent>&,
                                           CommandArguments args) override {
        // The arguments can be null or empty, so both are checked before the first one is read as
        // a vector.
        const float x = args && !args->empty() ? (*args)[0].As<Vector3>().x : std::nanf("");
        sent_.push_back({word_, engine::Time::time(), x});
        // The word is recorded when the request is asked for; returning no request leaves nothing
        // to execute, so the commands do not move the body.
        return nullptr;
    }
    bool CanExecute(const std::shared_ptr<Request>&) override { return true; }
    void Execute(const std::shared_ptr<Request>&) override {}
    void Interrupt(const std::shared_ptr<Request>&) override {}
    Ref<ActorRoot> Actor() const override { return {}; }
    void set_Actor(const Ref<ActorRoot>&) override {}
    Ref<ActorPart> Part() const override { return {}; }
    void set_Part(const Ref<ActorPart>&) override {}
    bool IsActiveAndEnabled() const override { return true; }
    bool IsInitialized() const override { return false; }
    void Initialize() override {}
    bool IsStarted() const override { return false; }
    void Start() override {}

private:
    std::string word_;
    // Refers to the fixture's list, so the words write into one sequence and their order relative
    // to each other is kept.
    std::vector<Sent>& sent_;
};

class PlayerInputCommandsTest : public testing::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        SetFrameTime(runtime().time().fixedDeltaTime);  // one fixed step per frame
        Add(std::make_shared<AxisControl>(InputTexts::kMoveAxis, Pad("stick", true)));
        Add(std::make_shared<ButtonControl>(InputTexts::kJump, Pad("jump")));
        auto object = Make("Player");
        // The object stays inactive until its components and settings are in place, so they start
        // with the finished setup.
        object->SetActive(false);
        body = object->AddComponent<engine::Rigidbody>();
        // Without gravity, and with words that do nothing, the body stays at rest unless a test
        // sets its velocity. The turning tests depend on that.
        body->set_useGravity(false);
        actor = object->AddComponent<ActorRoot>();
        player = object->AddComponent<PlayerInputCommands>();
        player->MoveCommand = "move";
        FaceRight(true);
        object->SetActive(true);
        for (const char* word : {"move", "turn", "jump", "key"})
            actor->AddAction(std::make_shared<RecordingWord>(word, sent));
        // One frame lets the new object start up; whatever it sends meanwhile is dropped.
        Step();
        sent.clear();
    }
    void FaceRight(bool right) {
        // A yaw of 90 degrees faces +x, the direction of a positive stick, and 270 degrees faces
        // -x.
        actor->transform()->set_rotation(engine::Quaternion::Euler(0.0f, right ? 90.0f : 270.0f, 0.0f));
    }
    std::vector<std::string> Words() const {
        std::vector<std::string> words;
        for (const auto& s : sent) words.push_back(s.word);
        return words;
    }
    // The seconds at which the word was sent since the first command was, rounded to the step.
    std::vector<float> Times(const std::string& word) const {
        std::vector<float> times;
        // Times count from the first command of any word, not of this one, so a move that follows
        // turns starts later than 0. With an empty list the loop does not run and front() is not
        // reached.
        for (const auto& s : sent)
            if (s.word == word) times.push_back(std::round((s.time - sent.front().time) * 100.0f) / 100.0f);
        return times;
    }

    Ref<engine::Rigidbody> body;
    Ref<ActorRoot> actor;
    Ref<PlayerInputCommands> player;
    std::vector<Sent> sent;
};

TEST_F(PlayerInputCommandsTest, TheResponseCurveShapesTheAxis) {
    struct Case {
        float power, full, in, out;
    };
    // With power 2 the result is 1 - (1 - t)^2, where t is the input divided by the full
    // deflection and capped at 1, and the sign is kept. For 0.25 at full deflection 0.5, t is 0.5
    // and the result 0.75; 0.6 at 0.5 is capped and gives 1. With power 1 the input passes
    // unchanged and full deflection plays no part, as 0.5 at 0.2 shows.
    const Case cases[] = {{1.0f, 1.0f, 0.5f, 0.5f},    {1.0f, 0.2f, 0.5f, 0.5f},   {2.0f, 1.0f, 0.5f, 0.75f},
                          {2.0f, 1.0f, -0.5f, -0.75f}, {2.0f, 1.0f, 1.2f, 1.0f},   {2.0f, 0.5f, 0.25f, 0.75f},
                          {2.0f, 0.5f, -0.6f, -1.0f},  {2.0f, 1.0f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        player->CurvePower = c.power;
        player->FullDeflection = c.full;
        EXPECT_NEAR(player->Shape(c.in), c.out, 1e-6f) << c.power << " " << c.full << " " << c.in;
    }
}

TEST_F(PlayerInputCommandsTest, AShortTapKeepsTheLastDirectionUntilTheMinimumTime) {
    Hold("stick", 1.0f);
    Hold("stick", 0.0f);
    Step(10);
    // The stick is held for one frame, yet five commands go out, filling 0.1 s, and each carries
    // the x of the tap although the stick already reads 0.
    EXPECT_EQ(Times("move"), (std::vector<float>{0.0f, 0.02f, 0.04f, 0.06f, 0.08f}));
    for (const auto& s : sent) EXPECT_EQ(s.x, 1.0f);
    EXPECT_EQ(actor->GetModule<ActorOrientation>()->Offset, Vector3(1.0f, 0.0f, 0.0f));
}

TEST_F(PlayerInputCommandsTest, AgainstTheFacingAtRestItTurnsForTheWindowThenMoves) {
    Hold("stick", -1.0f);
    // Hold and these steps make eight frames but seven commands, since the first command comes one
    // frame after the reading. Five turns fill the window of 0.1 s and two moves follow.
    Step(7);
    EXPECT_EQ(Times("turn"), (std::vector<float>{0.0f, 0.02f, 0.04f, 0.06f, 0.08f}));
    EXPECT_EQ(Times("move"), (std::vector<float>{0.1f, 0.12f}));
    for (const auto& s : sent) EXPECT_EQ(s.x, -1.0f);

    // Towards the facing there is nothing to turn.
    pad->SetValue("stick", 0.0f);
    // Ten idle frames are longer than the 0.1 s for which a released direction is kept, so the
    // next press starts afresh.
    Step(10);
    sent.clear();
    FaceRight(false);
    Hold("stick", -1.0f);
    Step();
    EXPECT_EQ(Words(), std::vector<std::string>{"move"});
}

TEST_F(PlayerInputCommandsTest, MovingRelativeToTheGroundItMovesAtOnce) {
    // The stick points against the facing here too, but a body in motion skips the turning window.
    body->set_velocity({1.0f, 0.0f, 0.0f});
    Hold("stick", -1.0f);
    Step(2);
    EXPECT_EQ(Words(), (std::vector<std::string>{"move", "move"}));
}

TEST_F(PlayerInputCommandsTest, NothingRunsWhilePausedOrSwitchedOff) {
    // An entry holds the command word, its duration and optionally whether it goes on after
    // release, followed by the number of its control; 4 is the jump control.
    player->ControlCommands = {{{"jump", kInfinity}, 4}};
    pad->SetValue("jump", 1.0f);
    engine::Time::set_timeScale(0.0f);
    Hold("stick", 1.0f);
    Step(3);
    // Time runs again before the module is switched off and checked, so the empty list below
    // covers both ways of stopping input.
    engine::Time::set_timeScale(1.0f);
    actor->GetModule<InputSwitchModule>()->Enabled = false;
    Step(3);
    EXPECT_TRUE(sent.empty());
    actor->GetModule<InputSwitchModule>()->Enabled = true;
    // Jump and stick are still held from before, and no new press is needed. Jump is sent in the
    // second frame, after that frame's move.
    Step(2);
    EXPECT_EQ(Words(), (std::vector<std::string>{"move", "move", "jump"}));
}

TEST_F(PlayerInputCommandsTest, HeldEntriesFireForTheirDuration) {
    struct Case {
        const char* name;
        float duration;
        bool afterRelease;
        int holdSteps;
        float lastAt;
        size_t count;
    };
    // At 0.02 s per frame, 0.5 s allows 25 commands, the last at 0.48 s, even when the button is
    // held for 2 s. Ten held frames give 10 commands, the last at 0.18 s. An infinite duration
    // ends with the release even though the entry asks to go on after it, and duration 0 fires
    // once.
    const Case cases[] = {
        {"held 2 s, 0.5 s period", 0.5f, false, 100, 0.48f, 25},
        {"released at 0.2 s, keeps firing to 0.5 s", 0.5f, true, 10, 0.46f, 24},
        {"released at 0.2 s, stops", 0.5f, false, 10, 0.18f, 10},
        {"for as long as held", kInfinity, true, 10, 0.18f, 10},
        {"once per press", 0.0f, false, 10, 0.0f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        player->ControlCommands = {{{"jump", c.duration, c.afterRelease}, 4}};
        Hold("jump", 1.0f);
        // Hold has already run the first held frame.
        Step(c.holdSteps - 1);
        Hold("jump", 0.0f);
        // One second is longer than the longest finite duration, so an entry that goes on after
        // release has finished before the next case.
        Step(50);
        const auto times = Times("jump");
        EXPECT_EQ(times.size(), c.count);
        if (!times.empty()) {
            EXPECT_FLOAT_EQ(times.back(), c.lastAt);
        }
    }
}

TEST_F(PlayerInputCommandsTest, KeyEntriesFreezeWhileTheLibraryIsBlocked) {
    player->KeyCommands.push_back({});
    player->KeyCommands[0].Command = "key";
    player->KeyCommands[0].Duration = kInfinity;
    player->KeyCommands[0].KeyName = "space";
    player->ControlCommands = {{{"jump", kInfinity}, 4}};
    engine::HeadlessInput::PressKey(engine::KeyCode::Space);
    Hold("jump", 1.0f);
    library->Blocked = true;
    // Both releases happen while the library is blocked, so neither the jump entry nor the key
    // entry notices them. In each frame control entries are sent before key entries.
    engine::HeadlessInput::ReleaseKey(engine::KeyCode::Space);
    Hold("jump", 0.0f);
    sent.clear();
    Step(2);
    EXPECT_EQ(Words(), (std::vector<std::string>{"jump", "key", "jump", "key"}))
        << "the library's last states and the key's last state both stay";
    library->Blocked = false;
    Step(2);
    sent.clear();
    Step();
    EXPECT_TRUE(sent.empty());
}

TEST_F(PlayerInputCommandsTest, AnEntryOfAnUnknownControlIdIsSkippedWithOneWarning) {
    player->MoveCommand.clear();
    // Numbers 3 and 77 belong to no control. Three presses meet these two entries six times but
    // log two warnings, while the entry for 4 fires once per press.
    player->ControlCommands = {{{"jump", 0.0f}, 3}, {{"jump", 0.0f}, 77}, {{"jump", 0.0f}, 4}};
    testing::LogCapture log;
    for (int press = 0; press < 3; ++press) {
        Hold("jump", 1.0f);
        Hold("jump", 0.0f);
    }
    EXPECT_EQ(log.Entries().size(), 2u) << "one warning per entry";
    EXPECT_EQ(Words(), (std::vector<std::string>{"jump", "jump", "jump"})) << "the known entry still runs";
    Hold("stick", 1.0f);
    EXPECT_EQ(sent.size(), 3u) << "no move command without MoveCommand";
}

TEST_F(PlayerInputCommandsTest, WithoutALibraryOnlyKeyEntriesRun) {
    player->KeyCommands.push_back({});
    player->KeyCommands[0].Command = "key";
    player->KeyCommands[0].KeyName = "space";
    player->ControlCommands = {{{"jump", kInfinity}, 4}};
    pad->SetValue("jump", 1.0f);
    // The pad still reads 1 and the jump entry has an infinite duration, so it would fire if it
    // could run. Key entries read the engine's keys without the library.
    engine::Object::DestroyImmediate(library);
    engine::HeadlessInput::PressKey(engine::KeyCode::Space);
    Step(2);
    EXPECT_EQ(Words(), std::vector<std::string>{"key"});
}

} // namespace
} // namespace skarvel
