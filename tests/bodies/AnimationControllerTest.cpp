#include <gtest/gtest.h>

#include "bodies/BodyTexts.h"
#include "tests/audio/LogCapture.h"
#include "tests/bodies/AnimationFixture.h"

namespace skarvel::testing {
namespace {

using engine::WrapMode;

class AnimationControllerTest : public AnimationTest {};

TEST_F(AnimationControllerTest, SlotRowsDecideAndUnknownIdsGetADefaultLoopSlot) {
    auto controller = Controller();
    struct Row {
        int32_t id, layer;
        float speed;
        WrapMode wrap;
        std::vector<int32_t> parts;
        float fadeIn, fadeOut, offset;
        int32_t callback;
    };
    for (const Row& row : {Row{1, 50, 0, WrapMode::Loop, {}, 1.0f / 6, 2.0f / 3, 0, 5},
                           Row{3, 60, 1, WrapMode::ClampForever, {}, 0, 0, 0, 0},
                           Row{9, 150, 1, WrapMode::ClampForever, {3}, 1.0f / 12, 1.0f / 3, 0.2f, 0},
                           Row{26, 99, 1, WrapMode::ClampForever, {}, 1.0f / 6, 1.0f / 3, -0.5f, 0}}) {
        const auto slot = controller->GetSlotSettings(row.id);
        EXPECT_EQ(slot.Layer, row.layer) << row.id;
        EXPECT_EQ(slot.Speed, row.speed) << row.id;
        EXPECT_EQ(slot.WrapMode, static_cast<int32_t>(row.wrap)) << row.id;
        EXPECT_EQ(slot.MixingPartIds, row.parts) << row.id;
        EXPECT_FLOAT_EQ(slot.FadeIn, row.fadeIn) << row.id;
        EXPECT_FLOAT_EQ(slot.FadeOut, row.fadeOut) << row.id;
        EXPECT_FLOAT_EQ(slot.FadeOutOffset, row.offset) << row.id;
        EXPECT_EQ(slot.CallbackId, row.callback) << row.id;
        EXPECT_EQ(slot.StartEnabled && slot.UseClipDirect && slot.ChoiceMode == 1, row.id == 1) << row.id;
    }
    EXPECT_EQ(controller->slotTable->Slots.Count(), 26);

    LogCapture log(LogLevel::Info);
    const auto fallback = controller->GetSlotSettings(12);
    EXPECT_EQ(fallback.WrapMode, static_cast<int32_t>(WrapMode::Loop));
    EXPECT_EQ(fallback.Layer, 0);
    EXPECT_EQ(fallback.CallbackId, 0);
    controller->GetSlotSettings(0);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].Message.find("12"), std::string::npos);
}

TEST_F(AnimationControllerTest, RemainingTimeFollowsTheStateSpeedAndTheSlotFadeOut) {
    auto controller = Controller();
    EXPECT_EQ(controller->GetRemainingTime(nullptr, true), 0.0f);
    auto handle = controller->PlayWithMode(List(26, {"walk"}, 2.0f), true);
    ASSERT_TRUE(handle && handle->Current);
    EXPECT_FLOAT_EQ(handle->Current->speed(), 2.0f);
    EXPECT_FLOAT_EQ(controller->GetRemainingTime(handle, false), 1.0f / 3);
    EXPECT_FLOAT_EQ(controller->GetRemainingTime(handle, true), 0.5f);
}

TEST_F(AnimationControllerTest, ConcurrentPlaysOfOneClipGetClonesAndReuseADisabledOne) {
    auto controller = Controller();
    const auto list = List(6, {"wave"});
    auto first = controller->Play(list);
    auto second = controller->Play(list);
    auto third = controller->Play(list);
    EXPECT_EQ(first->Current, State("wave"));
    const std::string clone2 = std::string("wave") + BodyTexts::CloneInfix + "2";
    const std::string clone3 = std::string("wave") + BodyTexts::CloneInfix + "3";
    EXPECT_EQ(second->Current, State(clone2));
    EXPECT_EQ(third->Current, State(clone3));
    EXPECT_EQ(second->Current->clip(), first->Current->clip());

    State(clone2)->set_enabled(false);
    const int32_t count = animation->GetClipCount();
    auto fourth = controller->Play(list);
    EXPECT_EQ(fourth->Current, State(clone2));
    EXPECT_EQ(animation->GetClipCount(), count);
}

TEST_F(AnimationControllerTest, AnUnchangedChoiceKeepsItsSetupButRunsTheStrategyAndADisabledOneClears) {
    auto controller = Controller();
    auto handle = controller->PlayWithMode(List(6, {"wave"}), true);
    auto state = handle->Current;
    EXPECT_EQ(state->layer(), 100);
    EXPECT_EQ(state->wrapMode(), WrapMode::ClampForever);
    state->set_layer(7);
    state->set_time(0.5f);
    EXPECT_EQ(controller->PlayWithMode(List(6, {"wave"}), true, {}, handle), handle);
    EXPECT_EQ(state->layer(), 7);
    EXPECT_EQ(state->time(), 0.0f);

    auto disabled = List(6, {"wave"});
    disabled.Choices[0].Enabled = false;
    controller->PlayWithMode(disabled, true, {}, handle);
    EXPECT_EQ(handle->Current, nullptr);
    EXPECT_EQ(handle->Previous, state);
    EXPECT_FALSE(handle->Choice);
}

TEST_F(AnimationControllerTest, RefusedPlaysAndAMissingClip) {
    // Made before the actor starts: plays are refused.
    auto object = Make("Early");
    object->SetActive(false);
    auto early = object->AddComponent<ActorRoot>();
    early->SetupComponents(true);
    EXPECT_EQ(early->GetModule<AnimationController>()->Play(List(6, {"wave"})), nullptr);
    EXPECT_EQ(Controller()->Play(AnimationChoiceList{}), nullptr);

    LogCapture log(LogLevel::Error);
    auto handle = Controller()->PlayWithMode(List(6, {"nope"}), true);
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->Current, nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].Message.find("nope"), std::string::npos);
}

TEST_F(AnimationControllerTest, ALibraryClipIsAddedUnderItsName) {
    auto library = Make("Library")->AddComponent<AnimationClipLibrary>();
    library->Clips.push_back(MoveParts("bow", 1.0f));
    auto handle = Controller()->Play(List(6, {"bow"}));
    ASSERT_TRUE(handle->Current);
    EXPECT_EQ(handle->Current, State("bow"));
}

TEST_F(AnimationControllerTest, PlayOnceFadesOutOnlyAfterTheLastWaitAndOnlyAFinishedFadeDisables) {
    auto controller = Controller();
    const auto list = List(6, {"wave"});  // 1 s clip, fade-out 1/3: the wait is 2/3 s
    auto handle = controller->Play(list);
    auto state = handle->Current;
    StepSeconds(0.4);
    controller->Play(list, {}, handle);  // a newer wait replaces the first
    StepSeconds(0.5);
    EXPECT_EQ(handle->Current, state);
    EXPECT_TRUE(state->enabled());
    EXPECT_FLOAT_EQ(state->weight(), 1.0f);
    StepSeconds(0.3);
    EXPECT_EQ(handle->Current, nullptr);
    EXPECT_LT(state->weight(), 1.0f);
    StepSeconds(0.4);
    EXPECT_FALSE(state->enabled());
    EXPECT_EQ(state->weight(), 0.0f);

    // A fade that is killed (the controller stops) leaves the state enabled where it was.
    handle = controller->Play(list);
    EXPECT_EQ(handle->Current, state);
    StepSeconds(0.3);
    controller->Stop(handle);
    StepSeconds(0.1);
    actor->set_enabled(false);
    StepSeconds(0.4);
    EXPECT_TRUE(state->enabled());
    EXPECT_GT(state->weight(), 0.0f);
    EXPECT_LT(state->weight(), 1.0f);
    actor->set_enabled(true);

    // Slot 3 has no fade-out: Stop disables at once.
    auto instant = controller->PlayWithMode(List(3, {"run"}), true);
    auto run = instant->Current;
    controller->Stop(instant);
    EXPECT_FALSE(run->enabled());
    EXPECT_EQ(run->weight(), 0.0f);
    controller->Stop(instant);  // nothing left to stop
}

TEST_F(AnimationControllerTest, TheSpeedChooserPicksTheBandOfTheSpeed) {
    auto controller = Controller();
    std::vector<AnimationChoice> walkRun{{true, "walk", 1}, {true, "run", 1}};
    struct Case {
        std::vector<float> thresholds;
        float speed;
        const char* expected;
    };
    for (const Case& c : {Case{{0.1f, 3}, 0.05f, nullptr}, Case{{0.1f, 3}, 2, "walk"}, Case{{0.1f, 3}, 3, "run"},
                          Case{{0.1f, 3}, 10, "run"}, Case{{0.1f, 3, 6}, 4, "run"}}) {
        const auto chosen = controller->ChooseBySpeed(c.speed, c.thresholds, walkRun);
        EXPECT_EQ(chosen ? *chosen->ClipName : std::string("none"), c.expected ? c.expected : "none") << c.speed;
    }
    LogCapture log(LogLevel::Error);
    EXPECT_EQ(controller->ChooseBySpeed(7, {0.1f, 3, 6}, walkRun), nullptr);
    EXPECT_EQ(log.Entries().size(), 1u);

    // Through the registered chooser: the thresholds come in the play argument; the actor is at rest.
    auto args = std::make_shared<AnimationPlayArguments>();
    EXPECT_EQ(controller->ChooseClip(1, walkRun, engine::Box(args)), nullptr);
    EXPECT_EQ(log.Entries().size(), 2u);
    args->Set(BodyTexts::PlaySpeedThresholds, engine::Box::FromValue(std::vector<float>{0.0f, 3.0f}));
    EXPECT_EQ(*controller->ChooseClip(1, walkRun, engine::Box(args))->ClipName, "walk");

    std::vector<AnimationChoice> skipping{{true, "A", 1}, {false, "B", 1}, {true, "C", 1}};
    EXPECT_EQ(*controller->ChooseBySpeed(1.5f, {1, 2}, skipping)->ClipName, "A");
    EXPECT_EQ(*controller->ChooseBySpeed(2.5f, {1, 2}, skipping)->ClipName, "C");
}

TEST_F(AnimationControllerTest, TheRandomChooserPlaysADisabledChoiceOnlyAfterItsLastDraw) {
    auto controller = Controller();
    std::vector<AnimationChoice> oneEnabled{{false, "A", 1}, {true, "B", 1}, {false, "C", 1}};
    LogCapture log;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(*controller->ChooseClip(0, oneEnabled, {})->ClipName, "B");
    EXPECT_TRUE(log.Entries().empty());
    std::vector<AnimationChoice> noneEnabled{{false, "A", 1}, {false, "B", 1}};
    EXPECT_TRUE(controller->ChooseClip(0, noneEnabled, {}));
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(AnimationControllerTest, TheSteppedCrossfadeMovesTimeByDistanceAndCarriesTheStride) {
    auto controller = Controller();
    auto slot = controller->GetSlotSettings(1);
    const auto& strategy = controller->startStrategies[5];
    auto args = std::make_shared<AnimationPlayArguments>();
    args->Set(BodyTexts::PlayDistance, -0.5f);
    args->Set(BodyTexts::PlayForwards, true);
    args->Set(BodyTexts::PlayStepScale, 0.2f);

    auto handle = controller->PlayWith(List(1, {"walk"}), slot, strategy, engine::Box(args), nullptr);
    auto walk = handle->Current;
    EXPECT_TRUE(walk->enabled());
    EXPECT_FLOAT_EQ(walk->time(), 0.1f);
    args->Set(BodyTexts::PlayForwards, false);
    controller->PlayWith(List(1, {"walk"}), slot, strategy, engine::Box(args), handle);
    EXPECT_FLOAT_EQ(walk->time(), 0.0f);
    args->Set(BodyTexts::PlayForwards, true);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(walk->weight(), 1.0f);
    walk->set_time(0.4f);

    // The new clip continues the old one's stride; the old one fades out still following the body.
    controller->PlayWith(List(1, {"run"}), slot, strategy, engine::Box(args), handle);
    auto run = handle->Current;
    EXPECT_EQ(handle->Previous, walk);
    EXPECT_FLOAT_EQ(run->time(), 0.5f);
    EXPECT_FLOAT_EQ(walk->time(), 0.5f);
    StepSeconds(0.3);
    EXPECT_GT(walk->weight(), 0.0f);
    controller->PlayWith(List(1, {"run"}), slot, strategy, engine::Box(args), handle);
    EXPECT_FLOAT_EQ(walk->time(), 0.6f);
    StepSeconds(0.5);
    EXPECT_EQ(walk->weight(), 0.0f);
    EXPECT_TRUE(walk->enabled());
    controller->PlayWith(List(1, {"run"}), slot, strategy, engine::Box(args), handle);
    EXPECT_FLOAT_EQ(walk->time(), 0.6f);
    EXPECT_FLOAT_EQ(run->time(), 0.7f);

    // Nothing chosen: the old clip fades out and keeps following.
    auto none = List(1, {"run"});
    none.Choices[0].Enabled = false;
    controller->PlayWith(none, slot, strategy, engine::Box(args), handle);
    EXPECT_EQ(handle->Current, nullptr);
    EXPECT_FLOAT_EQ(run->time(), 0.8f);
}

TEST_F(AnimationControllerTest, TheSampledPoseFollowsTheSlotsMixingParts) {
    auto controller = Controller();
    auto handle = controller->PlayWithMode(List(23, {"wave"}), true);  // mixing part 3, the arms
    ASSERT_TRUE(handle->Current);
    handle->Current->set_time(1.0f);
    StepSeconds(0.6);
    EXPECT_NEAR(arms->transform()->localPosition().x, 1.0f, 1e-4f);
    EXPECT_EQ(torso->transform()->localPosition().x, 0.0f);
}

} // namespace
} // namespace skarvel::testing
