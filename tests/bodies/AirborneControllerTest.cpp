#include <gtest/gtest.h>

#include <algorithm>

#include "actions/attachment/AttachmentModule.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/events/AttachmentEventArgs.h"
#include "audio/AudioTexts.h"
#include "audio/actor/ActorSoundDefinition.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/BodyTexts.h"
#include "bodies/airborne/AirborneController.h"
#include "bodies/ground/GroundContactModule.h"
#include "bodies/materials/PhysicMaterialModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/events/GameEvents.h"
#include "tests/audio/SoundFixture.h"
#include "tests/bodies/AnimationFixture.h"

namespace skarvel::testing {
namespace {

using engine::Ref;

// The sound fixture's clip makers, reached from an animation fixture.
struct Tones : SoundTest {
    using SoundTest::ToneEntry;
};

class AirborneControllerTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        for (const char* clip : {BodyTexts::AirborneClip, BodyTexts::CarryingAirborneClip, BodyTexts::LandingClip})
            animation->AddClip(MoveParts(clip, 1.0f), clip);
        body = actor->gameObject()->AddComponent<engine::Rigidbody>();
        actor->gameObject()->AddComponent<engine::BoxCollider>();
        airborne = actor->gameObject()->AddComponent<AirborneController>();
        Step();
        ground = actor->GetModule<GroundContactModule>();
        materials = actor->GetModule<PhysicMaterialModule>();
        floor = Make("Floor");
        floor->transform()->set_position({0.0f, -20.0f, 0.0f});
        floor->AddComponent<engine::BoxCollider>();
    }
    template <class T = engine::EventArgs>
    void Raise(int32_t id, std::shared_ptr<T> args = std::make_shared<T>()) {
        actor->Events->GetEvent<T>(ActorEvents::Name(id))->Invoke(engine::Box(), args);
    }
    void Launch() { Raise(ActorEvents::kLaunched); }
    void Touch(const std::string& surface = "Stone") {
        Raise<SurfaceContactArgs>(ActorEvents::kGroundContactBegan,
                                  std::make_shared<SurfaceContactArgs>(surface, floor, floor->GetComponent<engine::Collider>()));
    }
    bool HasAirborneMaterial() const {
        return std::ranges::any_of(materials->Requests, [](const MaterialRequest& r) {
            return r.Key == BodyTexts::AirborneMaterialKey && r.Expiry < 0.0f;
        });
    }

    Ref<engine::Rigidbody> body;
    Ref<AirborneController> airborne;
    std::shared_ptr<GroundContactModule> ground;
    std::shared_ptr<PhysicMaterialModule> materials;
    Ref<engine::GameObject> floor;
};

TEST_F(AirborneControllerTest, LandsOnlyAfterTheMinimumAirTimeAndSwapsMaterials) {
    Launch();
    ASSERT_TRUE(airborne->Airborne);
    EXPECT_TRUE(HasAirborneMaterial());
    EXPECT_TRUE(airborne->AirborneHandle);
    const float launched = engine::Time::time();
    Touch();
    EXPECT_TRUE(airborne->Airborne);
    while (engine::Time::time() <= launched + airborne->MinAirTime) {
        EXPECT_TRUE(airborne->Airborne);
        Step();
    }
    Step();
    EXPECT_FALSE(airborne->Airborne);
    EXPECT_FALSE(HasAirborneMaterial());
    EXPECT_FALSE(airborne->AirborneHandle);
    EXPECT_TRUE(airborne->LandingHandle);
}

TEST_F(AirborneControllerTest, LandingAnimationDoesNotRestartWhileItHasTimeLeft) {
    Launch();
    Step(20);
    Touch();
    Step();
    ASSERT_FALSE(airborne->Airborne);
    const float first = airborne->LastLandingAnimationTime;
    const auto handle = airborne->LandingHandle;
    Raise(ActorEvents::kGroundContactEnded);
    Launch();
    Step(20);
    Touch();
    Step();
    ASSERT_FALSE(airborne->Airborne);
    EXPECT_EQ(airborne->LastLandingAnimationTime, first);
    EXPECT_EQ(airborne->LandingHandle, handle);
}

TEST_F(AirborneControllerTest, TheSilentSurfaceGivesNoLandingSound) {
    auto land = Make(BodyTexts::LandingSound, actor->gameObject())->AddComponent<ActorSoundDefinition>();
    land->Names = BodyTexts::LandingSound;
    land->Settings->Group = "";
    land->Settings->Clips = {Tones::ToneEntry(BodyTexts::LandingSound, 2.0f)};
    Step(2);
    auto sounds = actor->GetModule<ActorSoundPlayer>();
    const std::pair<std::string, bool> cases[] = {{"Stone", true}, {AudioTexts::SilentSoundName, false}};
    for (const auto& [surface, plays] : cases) {
        sounds->Stop(land->Settings);
        Step();
        Launch();
        Step(20);
        Touch(surface);
        Step();
        ASSERT_FALSE(airborne->Airborne) << surface;
        EXPECT_EQ(sounds->IsPlaying(land->Settings), plays) << surface;
        Raise(ActorEvents::kGroundContactEnded);
    }
}

TEST_F(AirborneControllerTest, OnlySlotTwoSwapsToTheCarryingAnimation) {
    Launch();
    Step();
    auto crate = Make("Crate");
    struct Case {
        int32_t slot;
        bool carrying;
    } cases[] = {{1, false}, {3, false}, {2, true}};
    for (const Case& c : cases) {
        Raise<AttachmentEventArgs>(ActorEvents::kObjectAttached, std::make_shared<AttachmentEventArgs>(crate, c.slot));
        EXPECT_EQ(static_cast<bool>(airborne->CarryingHandle), c.carrying) << c.slot;
        EXPECT_EQ(static_cast<bool>(airborne->AirborneHandle), !c.carrying) << c.slot;
    }
    Raise<AttachmentEventArgs>(ActorEvents::kObjectReleased, std::make_shared<AttachmentEventArgs>(crate, 2));
    EXPECT_FALSE(airborne->CarryingHandle);
    EXPECT_TRUE(airborne->AirborneHandle);
}

TEST_F(AirborneControllerTest, TakeOffAsksTheSlotsWhetherSlotTwoIsAttached) {
    auto slots = actor->GetModule<AttachmentModule>();
    ASSERT_TRUE(slots);
    struct Case {
        int32_t slot;
        int32_t state;
        bool carrying;
    } cases[] = {{2, AttachmentEntry::kAttached, true},
                 {2, AttachmentEntry::kPending, false},
                 {1, AttachmentEntry::kAttached, false}};
    for (const Case& c : cases) {
        auto entry = std::make_shared<AttachmentEntry>();
        entry->State = c.state;
        slots->Entries.Set(c.slot, entry);
        airborne->TakeOff();
        EXPECT_EQ(static_cast<bool>(airborne->CarryingHandle), c.carrying) << c.slot << " " << c.state;
        EXPECT_EQ(static_cast<bool>(airborne->AirborneHandle), !c.carrying) << c.slot << " " << c.state;
        airborne->Land();
        slots->Entries.Remove(c.slot);
    }
}

TEST_F(AirborneControllerTest, ReportsTheFallEveryFrameAfterTheDelay) {
    airborne->ReportFall = true;
    int reports = 0;
    GameEvents::Bus().Subscribe<engine::EventArgs>(
        BodyTexts::FallEvent,
        engine::EventHandler<engine::EventArgs>::FromLambda(actor, [&reports](const engine::Box&, const auto&) { ++reports; }),
        true);
    Launch();
    Step();
    const float fallStart = airborne->FallStartTime;
    ASSERT_GT(fallStart, 0.0f);
    while (engine::Time::time() <= fallStart + airborne->FallEventDelay) {
        EXPECT_EQ(reports, 0);
        Step();
    }
    const int before = reports;
    Step(10);
    EXPECT_EQ(reports - before, 10);
    // Held still: the fall is over and the reports stop.
    body->set_isKinematic(true);
    body->set_velocity(engine::Vector3::zero());
    Step();
    const int after = reports;
    Step(5);
    EXPECT_EQ(reports, after);
    EXPECT_EQ(airborne->FallStartTime, 0.0f);
}

} // namespace
} // namespace skarvel::testing
