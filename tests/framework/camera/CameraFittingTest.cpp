/*
 * Checks how a camera is fitted to the screen's aspect, how a component reports that the camera
 * came near or went far, and the defaults of the sensor settings. The fitter is driven by calling
 * Apply and Update directly, so its results can be read without running frames. The proximity
 * tests do run frames, since the watcher schedules its own checks against the engine clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/camera/CameraAspectFitter.h"
#include "framework/camera/CameraProximityBehaviour.h"
#include "framework/camera/SensorSettings.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::Ref;

class CameraFittingTest : public engine::testing::EngineTest {};

TEST_F(CameraFittingTest, ANarrowScreenIsLetterboxedAndTheFitterPlacedForTheSmallestAllowedAspect) {
    engine::Screen::SetResolution(800, 600, true);
    auto rig = Make("rig");
    auto camera = Make("camera", rig)->AddComponent<engine::Camera>();
    auto fitter = rig->AddComponent<CameraAspectFitter>();
    fitter->AspectRange = std::make_shared<FloatRange>(1.5f, 2.0f);
    // Counted through the event from here on, so anything the fitter did while being added is left
    // out.
    int applied = 0;
    fitter->Applied.Add(CameraAspectFitter::AppliedHandler::FromFunction(
        [&](const Ref<CameraAspectFitter>&) { ++applied; }));
    fitter->Apply();
    EXPECT_NEAR(camera->rect().x(), 0.0f, 1e-4f);
    // The screen's aspect is 800 / 600 = 1.333, below the smallest allowed 1.5. The picture keeps
    // 1.333 / 1.5 = 0.8889 of the height, and the rest is split into two bars of 0.0556.
    EXPECT_NEAR(camera->rect().y(), 0.0556f, 1e-4f);
    EXPECT_NEAR(camera->rect().width(), 1.0f, 1e-4f);
    EXPECT_NEAR(camera->rect().height(), 0.8889f, 1e-4f);
    // Half the width, 25, over the aspect gives half the height, and dividing that by the tangent
    // of 30 degrees gives the distance, about 28.87. The factor 0.01745 turns degrees into
    // radians.
    const float expectedZ = -25.0f / (1.5f * std::tan(30.0f * 0.017453292f));
    EXPECT_NEAR(rig->transform()->position().z, expectedZ, 1e-3f);
    EXPECT_FLOAT_EQ(fitter->GetHalfFieldOfView(), 25.0f);
    EXPECT_EQ(applied, 1);

    // Inside the range: the full screen and a width between the range's ends.
    engine::Screen::SetResolution(700, 400, true);
    fitter->Update();
    EXPECT_EQ(camera->rect(), engine::Rect(0, 0, 1, 1));
    EXPECT_NEAR(fitter->GetFieldOfView(), 55.0f, 1e-3f);  // halfway through both ranges
    fitter->set_enabled(false);
    // The handler has run twice more since the first check, across the Update at the new size and
    // the disabling of the fitter.
    EXPECT_EQ(applied, 3);
}

TEST_F(CameraFittingTest, AFitterWithoutACameraWarnsOnceAndSkipsApplying) {
    auto rig = Make("rig");
    rig->transform()->set_position({1, 2, 3});
    auto fitter = rig->AddComponent<CameraAspectFitter>();
    fitter->Apply();
    // The second call is what shows that the warning is not repeated.
    fitter->Apply();
    EXPECT_EQ(rig->transform()->position(), engine::Vector3(1, 2, 3));
    int warnings = 0;
    for (const auto& line : engine::Console::Lines())
        if (line.type == engine::LogType::Warning) ++warnings;
    EXPECT_EQ(warnings, 1);
}

// Keeps the order of the reports, true for near and false for far, so a repeated report would show
// up as an extra entry.
class Watcher : public CameraProximityBehaviour {
public:
    std::vector<bool> reports;

protected:
    void OnNear() override { reports.push_back(true); }
    void OnFar() override { reports.push_back(false); }
};

TEST_F(CameraFittingTest, ProximityIsStrictInXAndYIgnoresDepthAndReportsOnlyChanges) {
    auto cameraObject = Make("camera");
    cameraObject->set_tag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform()->set_position({10, 0, 0});
    auto watcher = Make("watcher")->AddComponent<Watcher>();
    watcher->Radius = 10;
    Step();
    EXPECT_EQ(watcher->reports, std::vector<bool>{false});  // exactly Radius away is far
    cameraObject->transform()->set_position({0, 0, 500});  // far only in depth
    // Leaves time for the next scheduled check to notice the move, which need not happen in the
    // very next frame.
    StepSeconds(1.5);
    EXPECT_EQ(watcher->reports, (std::vector<bool>{false, true}));
    StepSeconds(3);
    EXPECT_EQ(watcher->reports, (std::vector<bool>{false, true}));
}

TEST_F(CameraFittingTest, TestsAreSpreadOverThreeQuartersToFiveQuartersOfTheInterval) {
    auto watcher = Make("watcher")->AddComponent<Watcher>();
    watcher->CheckInterval = 0.5f;
    Step();
    int scheduled = 0;
    float last = watcher->NextCheckTime;
    // 600 frames are 10 s. Even at the longest gap, 0.625 s, that gives about fifteen checks, well
    // over the five asked for below.
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        if (watcher->NextCheckTime == last) continue;
        // Read in the same frame that set the new time, so the difference is the delay just
        // chosen: between 0.5 * 0.75 = 0.375 and 0.5 * 1.25 = 0.625.
        const float gap = watcher->NextCheckTime - engine::Time::time();
        EXPECT_GE(gap, 0.375f - 1e-5f);
        EXPECT_LE(gap, 0.625f + 1e-5f);
        // Here last is still the previous due time, so this comparison must come before it is
        // overwritten.
        EXPECT_GE(engine::Time::time(), last);  // never before it was due
        last = watcher->NextCheckTime;
        ++scheduled;
    }
    EXPECT_GT(scheduled, 5);
    EXPECT_EQ(watcher->reports, std::vector<bool>{true});  // no camera counts as near
}

TEST(SensorSettingsTest, NewSettingsRememberForeverAndTheirRangesAreUnlimited) {
    SensorSettings settings;
    EXPECT_TRUE(std::isinf(settings.Lifetime));
    EXPECT_FALSE(settings.TargetCandidate);
    EXPECT_FALSE(settings.SelfRange->IsLimited());
    // Compares the pointers: each range is its own object, so limiting one leaves the other
    // unlimited.
    EXPECT_NE(settings.SelfRange, settings.PlayerRange);
    DistanceRange range;
    range.Min = 2;
    range.Max = 3;
    EXPECT_TRUE(range.IsLimited());
    // The argument is a squared distance, and both ends belong to the range: 2 * 2 = 4 and 3 * 3 =
    // 9.
    EXPECT_TRUE(range.ContainsSqr(4));
    EXPECT_TRUE(range.ContainsSqr(9));
    EXPECT_FALSE(range.ContainsSqr(3.9f));
    EXPECT_FALSE(range.ContainsSqr(9.1f));
}

} // namespace
} // namespace skarvel
