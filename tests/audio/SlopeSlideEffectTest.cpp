/*
 * Puts a crab on hand-set ground and checks that the slide effect drives its active flag, a physic
 * material request, an animation and a sound together. A test writes angle, normal and grounded
 * state into the ground module, steps the engine, and reads the results from the effect and the
 * modules it talks to. The step between a change and its check is required, because the effect
 * reacts during the frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/AudioTexts.h"
#include "audio/actor/ActorSoundDefinition.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "audio/slope/SlopeSlideEffect.h"
#include "bodies/ground/GroundContactModule.h"
#include "bodies/materials/PhysicMaterialModule.h"
#include "engine/math/Quaternion.h"
#include "tests/audio/SoundFixture.h"
#include "tests/bodies/AnimationFixture.h"

namespace skarvel::testing {
namespace {

using engine::Ref;

// The sound fixture's clip makers, reached from an animation fixture.
struct Tones : SoundTest {
    using SoundTest::ToneEntry;
};

// A crab with both slide lists and a slide sound, standing on ground set by hand.
class SlopeSlideEffectTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        auto sound = Make(AudioTexts::SlideSound, actor->gameObject())->AddComponent<ActorSoundDefinition>();
        sound->Names = AudioTexts::SlideSound;
        sound->Settings->Group = "";
        sound->Settings->Clips = {Tones::ToneEntry(AudioTexts::SlideSound, 5.0f)};
        slide = actor->gameObject()->AddComponent<SlopeSlideEffect>();
        // The two lists hold different clips, so the clip name of the playing handle tells which
        // list the effect chose.
        slide->DownhillFacingAnimations = List(2, {"walk"});
        slide->UphillFacingAnimations = List(2, {"run"});
        Step(2);
        ground = actor->GetModule<GroundContactModule>();
        sounds = actor->GetModule<ActorSoundPlayer>();
    }
    /// Grounded at the angle, the slope falling to the right (normal x > 0).
    void StandOn(float degrees, bool grounded = true) {
        // The normal is a fixed unit vector (0.36 + 0.64 = 1) leaning about 37 degrees whatever
        // angle is passed, so differences between the threshold cases come from GroundAngle alone.
        ground->grounded = grounded;
        ground->GroundAngle = degrees;
        ground->GroundNormal = engine::Vector2(0.6f, 0.8f);
    }
    // A yaw of 90 degrees looks toward positive x, which is downhill on the ground of StandOn; 270
    // looks uphill.
    void Face(bool right) { actor->transform()->set_rotation(engine::Quaternion::Euler(0.0f, right ? 90.0f : 270.0f, 0.0f)); }
    bool WearsSlideMaterial() {
        const auto& requests = actor->GetModule<PhysicMaterialModule>()->Requests;
        return std::ranges::any_of(requests, [](const MaterialRequest& r) { return r.Key == AudioTexts::SlideMaterialKey; });
    }

    Ref<SlopeSlideEffect> slide;
    std::shared_ptr<GroundContactModule> ground;
    std::shared_ptr<ActorSoundPlayer> sounds;
};

// The threshold lies between 49.0, which must not start a slide, and 49.5, which must. The cases
// share one actor and rise in angle, so both refusals are tested before any slide has begun.
TEST_F(SlopeSlideEffectTest, StartsOnlyAboveTheThreshold) {
    for (const auto& [degrees, active] : {std::pair{30.0f, false}, {49.0f, false}, {49.5f, true}}) {
        StandOn(degrees);
        Step();
        EXPECT_EQ(slide->Active, active) << degrees;
        EXPECT_EQ(WearsSlideMaterial(), active) << degrees;
    }
    EXPECT_TRUE(sounds->IsPlaying(slide->SlideSound));
}

TEST_F(SlopeSlideEffectTest, TurningAroundSwitchesListsOnceAndLeavingTheGroundEndsEverything) {
    Face(true);
    StandOn(60.0f);
    Step();
    ASSERT_TRUE(slide->AnimationHandle);
    EXPECT_EQ(slide->AnimationHandle->List.Choices[0].ClipName, "walk");  // facing down the slope
    // Handles are compared by identity: the same handle three frames later shows that the
    // animation was not requested anew each frame.
    const auto downhill = slide->AnimationHandle;
    Step(3);
    EXPECT_EQ(slide->AnimationHandle, downhill);

    Face(false);
    Step();
    const auto uphill = slide->AnimationHandle;
    EXPECT_EQ(uphill->List.Choices[0].ClipName, "run");
    Step(3);
    EXPECT_EQ(slide->AnimationHandle, uphill);
    EXPECT_TRUE(State("run")->enabled());

    // Copied while the slide lasts, so the last check asks about this sound whatever the effect
    // holds afterwards.
    const auto sound = slide->SlideSound;
    StandOn(60.0f, false);
    Step();
    EXPECT_FALSE(slide->Active);
    EXPECT_FALSE(WearsSlideMaterial());
    EXPECT_FALSE(slide->AnimationHandle);
    // The flag, request and handle must go within one step, while the clip and the sound get 60
    // more frames to die away.
    Step(60);
    EXPECT_FALSE(State("run")->enabled());
    EXPECT_FALSE(sounds->IsPlaying(sound));
}

} // namespace
} // namespace skarvel::testing
