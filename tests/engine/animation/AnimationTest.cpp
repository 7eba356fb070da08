/*
 * Checks playback by the Animation component: how wrap modes treat time, which states Play and
 * Stop affect, how long states stay alive, and when time advances. The fixture supplies the model
 * with its body and head. Most tests add clips as states, step frames of a set length, and read
 * the state's time or the resulting position. The fixture's Add leaves a state at speed 0, so a
 * test that needs motion sets the speed afterwards.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/time/Time.h"
#include "tests/engine/animation/AnimationFixture.h"

namespace engine::testing {
namespace {

class AnimationTest : public AnimationFixture {};

TEST_F(AnimationTest, WrapModesDecideWhereTimeTakesTheClip) {
    // A 1 s clip moving the body's x from 0 to 1, stepped by frames of 0.25 s.
    struct Case {
        const char* name;
        WrapMode stateMode;
        // Applies only when the clip's own mode is Default; if both are Default, the clip plays
        // once.
        WrapMode componentMode;
        float speed;
        float startTime;
        int frames;
        float time;      // the state's time after the frames
        bool enabled;
        float x;         // the body's x
    };
    // A looping state's time is not folded back: five frames give 1.25 while the clip is sampled
    // at 0.25. Ping-pong mirrors the same time to 1 - 0.25 = 0.75. A clip played once resets its
    // time to 0 and disables itself on reaching the end, yet the body keeps the final pose, so
    // time 0 goes with x = 1.
    const Case cases[] = {
        {"loop keeps time growing", WrapMode::Loop, WrapMode::Default, 1, 0, 5, 1.25f, true, 0.25f},
        {"loop backwards", WrapMode::Loop, WrapMode::Default, -1, 0, 1, -0.25f, true, 0.75f},
        {"ping-pong past the end", WrapMode::PingPong, WrapMode::Default, 1, 0, 5, 1.25f, true, 0.75f},
        {"ping-pong backwards", WrapMode::PingPong, WrapMode::Default, -1, 0, 1, -0.25f, true, 0.25f},
        {"clamp forever holds the last frame", WrapMode::ClampForever, WrapMode::Default, 1, 0, 6, 1.5f, true, 1},
        {"once stops at its end", WrapMode::Once, WrapMode::Default, 1, 0, 4, 0, false, 1},
        {"once before its end", WrapMode::Once, WrapMode::Default, 1, 0, 3, 0.75f, true, 0.75f},
        {"once backwards stops at 0", WrapMode::Once, WrapMode::Default, -1, 0.5f, 2, 0, false, 0},
        {"default takes the component's", WrapMode::Default, WrapMode::Loop, 1, 0, 5, 1.25f, true, 0.25f},
        {"default everywhere is once", WrapMode::Default, WrapMode::Default, 1, 0, 5, 0, false, 1},
        {"speed 0 never moves", WrapMode::Loop, WrapMode::Default, 0, 0.3f, 4, 0.3f, true, 0.3f},
    };
    // A quarter is exact in binary, so four frames add up to exactly 1 and the once case ends on
    // its fourth frame.
    runtime().time().frameTime = 0.25;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = MakeClip("move", {{"Body", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1)}}, c.stateMode);
        animation->set_wrapMode(c.componentMode);
        auto state = Add(clip, 1.0f);
        // Has to follow Add, which sets the speed to 0.
        state->set_speed(c.speed);
        state->set_time(c.startTime);
        Step(c.frames);
        EXPECT_FLOAT_EQ(state->time(), c.time);
        EXPECT_EQ(state->enabled(), c.enabled);
        EXPECT_NEAR(body->transform()->localPosition().x, c.x, 1e-6f);
        // Each case adds a new clip under the same name, so the old state has to go first.
        animation->RemoveClip(clip);
    }
}

TEST_F(AnimationTest, PlayStopsTheOtherStatesOfItsLayerOnly) {
    auto idle = HoldX("idle", 1);
    auto walk = HoldX("walk", 2);
    auto wave = HoldX("wave", 3, "Body/Head");
    animation->AddClip(idle, "idle");
    animation->AddClip(walk, "walk");
    animation->AddClip(wave, "wave");
    (*animation)["wave"]->set_layer(1);
    // Chooses what Play without a name starts, but starts nothing itself, as the next check shows.
    animation->set_clip(idle);

    EXPECT_FALSE(animation->isPlaying());
    EXPECT_TRUE(animation->Play());
    EXPECT_TRUE(animation->IsPlaying("idle"));
    EXPECT_EQ((*animation)["idle"]->weight(), 1.0f);
    EXPECT_TRUE(animation->Play("wave"));
    (*animation)["idle"]->set_time(0.5f);
    // Walk and idle share layer 0, so idle is stopped and rewound from 0.5 to 0, while wave on
    // layer 1 plays on.
    EXPECT_TRUE(animation->Play("walk"));
    EXPECT_FALSE(animation->IsPlaying("idle"));
    EXPECT_EQ((*animation)["idle"]->time(), 0.0f);
    EXPECT_TRUE(animation->IsPlaying("wave"));
    // An unknown name is no error: Play returns false and the lookup gives null.
    EXPECT_FALSE(animation->Play("run"));
    EXPECT_EQ((*animation)["run"], nullptr);

    std::vector<std::string> names;
    for (const auto& state : *animation) names.push_back(state->name());
    // Iteration follows the order in which the clips were added.
    EXPECT_EQ(names, (std::vector<std::string>{"idle", "walk", "wave"}));

    animation->Stop("wave");
    EXPECT_FALSE(animation->IsPlaying("wave"));
    EXPECT_TRUE(animation->isPlaying());
    (*animation)["walk"]->set_time(0.4f);
    // Without a name Stop ends every state. It rewinds the time but leaves the weight as it was.
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ((*animation)["walk"]->time(), 0.0f);
    EXPECT_EQ((*animation)["walk"]->weight(), 1.0f);
}

TEST_F(AnimationTest, ASecondStateSharesTheClipButNotTheTime) {
    auto walk = HoldX("walk", 2);
    animation->AddClip(walk, "walk");
    // One clip under two names makes two states, each with its own time and weight. A state that
    // has not been played starts at weight 0.
    animation->AddClip(walk, "walk 2");
    auto first = (*animation)["walk"];
    auto second = (*animation)["walk 2"];
    EXPECT_EQ(second->weight(), 0.0f);
    EXPECT_EQ(second->clip(), first->clip());
    first->set_time(0.5f);
    EXPECT_EQ(second->time(), 0.0f);

    // A copied object plays the same clips under the same names, from the start.
    auto copy = Object::Instantiate(model);
    auto copied = copy->GetComponent<Animation>();
    ASSERT_EQ(copied->GetClipCount(), 2);
    EXPECT_EQ((*copied)["walk 2"]->clip(), walk);
    EXPECT_EQ((*copied)["walk"]->time(), 0.0f);
    // The copy has state objects of its own, so the 0.5 set on the original does not show in it.
    EXPECT_NE((*copied)["walk"], first);
}

TEST_F(AnimationTest, AStateReadsAsNoneOnceItsClipOrComponentIsGone) {
    enum class Removal { ByClip, ByName, DestroyComponent };
    for (const auto removal : {Removal::ByClip, Removal::ByName, Removal::DestroyComponent}) {
        SCOPED_TRACE(static_cast<int>(removal));
        auto walk = HoldX("walk", 2);
        auto idle = HoldX("idle", 1);
        animation->AddClip(walk, "walk");
        animation->AddClip(walk, "walk 2");
        animation->AddClip(idle, "idle");
        // These pointers keep the state objects in memory after the component has let go of them,
        // so holders must ask IsAlive and cannot rely on a null check.
        auto held = (*animation)["walk"];
        auto kept = (*animation)["idle"];
        switch (removal) {
        case Removal::ByClip: animation->RemoveClip(walk); break;
        case Removal::ByName: animation->RemoveClip("walk"); break;
        case Removal::DestroyComponent: Object::DestroyImmediate(animation); break;
        }
        EXPECT_FALSE(held->IsAlive());
        if (removal == Removal::DestroyComponent) {
            EXPECT_FALSE(kept->IsAlive());
            // Fills the fixture's member again, since it still refers to the destroyed component.
            animation = model->AddComponent<Animation>();
            continue;
        }
        EXPECT_TRUE(kept->IsAlive());
        EXPECT_EQ((*animation)["walk"], nullptr);
        // Removal by clip takes both walk states, while removal by name takes just the one and
        // leaves walk 2.
        EXPECT_EQ((*animation)["walk 2"] != nullptr, removal == Removal::ByName);
        // In the ByClip round this clip is already gone, so removing it again has to be harmless.
        animation->RemoveClip(walk);
        animation->RemoveClip(idle);
        EXPECT_EQ(animation->GetClipCount(), 0);
    }
}

TEST_F(AnimationTest, AnimatePhysicsAdvancesInTheFixedSteps) {
    runtime().time().frameTime = 0.05;  // two and a half fixed steps of 0.02 s a frame
    // Rises by 1 per second, so the body's x equals the state's time, and ten seconds is long
    // enough that the end is never reached.
    auto clip = MakeClip("move", {{"Body", "localPosition.x", AnimationCurve::Linear(0, 0, 10, 10)}});
    auto state = Add(clip, 1.0f);
    state->set_speed(1.0f);
    animation->set_animatePhysics(true);
    Step(2);
    // Compared with fixedTime and not with the 0.1 s of the two frames, because a frame can end
    // between two fixed steps.
    EXPECT_NEAR(state->time(), static_cast<float>(runtime().time().fixedTime), 1e-5f);
    EXPECT_NEAR(body->transform()->localPosition().x, state->time(), 1e-5f);
    animation->set_animatePhysics(false);
    // With the option off again, a single frame advances the state by the full frame time of 0.05
    // s.
    const float before = state->time();
    Step();
    EXPECT_NEAR(state->time() - before, 0.05f, 1e-5f);
}

TEST_F(AnimationTest, AnInactiveOrDisabledComponentHoldsItsStates) {
    auto clip = MakeClip("move", {{"Body", "localPosition.x", AnimationCurve::Linear(0, 0, 10, 10)}});
    auto state = Add(clip, 1.0f);
    state->set_speed(1.0f);
    animation->set_enabled(false);
    Step(3);
    EXPECT_EQ(state->time(), 0.0f);
    animation->set_enabled(true);
    // No frame runs between enabling the component and deactivating the object, so the time is
    // still 0 and the same check works for both.
    model->SetActive(false);
    Step(3);
    EXPECT_EQ(state->time(), 0.0f);
    model->SetActive(true);
    Step();
    EXPECT_GT(state->time(), 0.0f);
}

} // namespace
} // namespace engine::testing
