/*
 * Tests the engine's phone shell without a device: start-up by controller class name, trait
 * changes and gesture recognisers on the view, touch entry points, and the system version.
 * CountingView and CountingController stand in for a game's own subclasses. The controller is
 * found through the registration at the end of the file, and its overridden createUnityView
 * supplies the view. Touches sent to the entry points become visible through Input only after the
 * fixture's Step.
 */
#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/ios/ShellTouchEntryPoints.h"
#include "engine/ios/UIDevice.h"
#include "engine/ios/UnityAppController.h"
#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

// Keeps the force-touch value from before each trait change, so a test can check both the order
// and the contents of the notifications.
class CountingView : public UnityView {
public:
    std::vector<UIForceTouchCapability> previous;
    void traitCollectionDidChange(const UITraitCollection& before) override {
        previous.push_back(before.forceTouchCapability);
    }
};

class CountingController : public UnityAppController {
public:
    // Replaces the view that the controller would otherwise make; the view is initialised from the
    // main screen before it is handed over.
    std::shared_ptr<UnityView> createUnityView() override {
        auto view = std::make_shared<CountingView>();
        view->initFromMainScreen();
        return view;
    }
};

class PhoneShellTest : public EngineTest {};

TEST_F(PhoneShellTest, MainCreatesTheControllerByClassNameAndItsView) {
    EXPECT_STREQ(AppControllerClassName, "UnityAppController");
    // The resolution is set before start-up, because the new view takes its frame from the screen.
    Screen::SetResolution(320, 480, true);
    auto standard = ShellMain();
    ASSERT_TRUE(standard);
    ASSERT_TRUE(standard->unityView());
    EXPECT_EQ(standard->unityView()->frame().width(), 320);
    EXPECT_EQ(standard->unityView()->frame().height(), 480);

    // The class is registered as "tests.CountingController", yet the short name is enough to find
    // it.
    auto replaced = UIApplicationMain("CountingController");
    ASSERT_TRUE(dynamic_cast<CountingController*>(replaced.get()));
    EXPECT_TRUE(std::dynamic_pointer_cast<CountingView>(replaced->unityView()));
    EXPECT_THROW(UIApplicationMain("PhoneShellTest"), ArgumentError) << "not a controller class";
    EXPECT_THROW(UIApplicationMain("Missing"), ArgumentError);
}

TEST_F(PhoneShellTest, ATraitChangeReportsThePreviousTraitsAndRecognisersAreRecorded) {
    auto view = std::make_shared<CountingView>();
    view->set_traitCollection({UIForceTouchCapability::Available});
    view->set_traitCollection({UIForceTouchCapability::Unavailable});
    // The view starts as Unknown, so the two changes report Unknown and then Available, each time
    // the value being replaced.
    EXPECT_EQ(view->previous, (std::vector{UIForceTouchCapability::Unknown, UIForceTouchCapability::Available}));
    EXPECT_EQ(view->traitCollection().forceTouchCapability, UIForceTouchCapability::Unavailable);

    auto recognizer = std::make_shared<UIGestureRecognizer>(view, "");
    EXPECT_EQ(recognizer->target(), view);
    view->addGestureRecognizer(recognizer);
    // The second add does not create a duplicate in the list, but it is still recorded as a call:
    // two adds and one remove give three records.
    view->addGestureRecognizer(recognizer);
    EXPECT_EQ(view->gestureRecognizers().size(), 1u);
    view->removeGestureRecognizer(recognizer);
    EXPECT_TRUE(view->gestureRecognizers().empty());
    ASSERT_EQ(view->recognizerCalls().size(), 3u);
    EXPECT_FALSE(view->recognizerCalls()[2].added);
}

TEST_F(PhoneShellTest, TheRecogniserBaseRecordsEachPhaseAndTheEntryPointsFeedTheDevice) {
    UIGestureRecognizer recognizer({}, "");
    const UIEvent event;
    const UITouchSet touches{{3, {10, 20}}};
    recognizer.touchesBegan(touches, &event);
    recognizer.touchesMoved(touches, &event);
    recognizer.touchesEnded(touches, &event);
    // A recogniser also accepts a null event; the base class records the call all the same.
    recognizer.touchesCancelled(touches, nullptr);
    using P = UIGestureRecognizer::Phase;
    ASSERT_EQ(recognizer.baseCalls().size(), 4u);
    const P phases[] = {P::Began, P::Moved, P::Ended, P::Cancelled};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(recognizer.baseCalls()[i].phase, phases[i]);
    // The event is compared by address, so the record keeps the caller's pointer and not a copy of
    // the event.
    EXPECT_EQ(recognizer.baseCalls()[0].event, &event);
    EXPECT_EQ(recognizer.baseCalls()[0].touches[0].fingerId, 3);

    ShellTouchEntryPoints::TouchesBegan(touches, &event);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    ShellTouchEntryPoints::TouchesEnded(touches, &event);
    Step();
    // A touch that has ended is still listed for one step, so that game code can see the Ended
    // phase.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    // Static, so that the lambda can count without a capture.
    static int replaced = 0;
    ShellTouchEntryPoints::TouchesMoved = [](const UITouchSet&, const UIEvent*) { ++replaced; };
    ShellTouchEntryPoints::TouchesMoved(touches, &event);
    EXPECT_EQ(replaced, 1);  // the fixture checks the defaults come back with the session's end
}

TEST_F(PhoneShellTest, TheSystemVersionIsSettableAndReadAsANumber) {
    // These two checks expect the default version, so they have to run before it is changed.
    EXPECT_EQ(UIDevice::systemVersion(), "11.0");
    EXPECT_FLOAT_EQ(UIDevice::systemVersionFloatValue(), 11.0f);
    UIDevice::set_systemVersion("10.3.3");
    // Reading stops at the second dot, so "10.3.3" gives 10.3; text that does not start with a
    // number gives 0.
    EXPECT_FLOAT_EQ(UIDevice::systemVersionFloatValue(), 10.3f);
    UIDevice::set_systemVersion("beta");
    EXPECT_EQ(UIDevice::systemVersionFloatValue(), 0.0f);
}

} // namespace
} // namespace engine::testing

// Links the class to its name and its base. Without this, UIApplicationMain could not create it
// from a string.
ENGINE_REGISTRATION {
    engine::Registration::Class<engine::testing::CountingController>("tests.CountingController")
        .Base<engine::UnityAppController>();
}
