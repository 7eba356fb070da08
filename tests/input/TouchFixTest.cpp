/*
 * Checks when the touch view installs its gesture recogniser, that the recogniser hands each touch
 * phase to its base and then to the shell's entry points, and that the shell's main creates the
 * fixed controller and view. The view tests set a system version, feed the view trait changes and
 * count its recognisers. The entry-point test replaces process-wide hooks with lambdas that
 * capture nothing, so what they see travels through Forwarded and the forwarding pointer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ios/ShellTouchEntryPoints.h"
#include "engine/ios/UIDevice.h"
#include "input/touchfix/TouchFixAppController.h"
#include "input/touchfix/TouchFixView.h"
#include "tests/support/EngineTest.h"

namespace skarvel::testing {
namespace {

using engine::UIForceTouchCapability;

class TouchFixTest : public engine::testing::EngineTest {
protected:
    /// Sets the traits and answers how many recognisers the view holds.
    static size_t Change(TouchFixView& view, UIForceTouchCapability capability) {
        view.set_traitCollection({capability});
        return view.gestureRecognizers().size();
    }
};

TEST_F(TouchFixTest, FromVersionElevenNothingIsInstalled) {
    engine::UIDevice::set_systemVersion("11.0");
    auto view = std::make_shared<TouchFixView>();
    // Available comes twice with Unavailable between, so neither the first change nor a switch
    // back on may install anything.
    for (auto capability : {UIForceTouchCapability::Available, UIForceTouchCapability::Unavailable,
                            UIForceTouchCapability::Available})
        EXPECT_EQ(Change(*view, capability), 0u);
    // An empty call list also rules out a recogniser that was added and removed again, which the
    // counts would miss.
    EXPECT_TRUE(view->recognizerCalls().empty());
}

TEST_F(TouchFixTest, BelowElevenOneRecogniserFollowsTheCapability) {
    engine::UIDevice::set_systemVersion("10.3.3");
    auto view = std::make_shared<TouchFixView>();
    EXPECT_EQ(Change(*view, UIForceTouchCapability::Available), 1u);
    // Kept for the comparisons below: equal after a repeated change, unequal after switching off
    // and on.
    const auto first = view->fix;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->target(), view);
    EXPECT_TRUE(first->action().empty());
    EXPECT_EQ(Change(*view, UIForceTouchCapability::Available), 1u);
    EXPECT_EQ(view->fix, first) << "repeated changes keep the one recogniser";

    EXPECT_EQ(Change(*view, UIForceTouchCapability::Unavailable), 0u);
    EXPECT_FALSE(view->fix);
    EXPECT_EQ(Change(*view, UIForceTouchCapability::Available), 1u);
    EXPECT_NE(view->fix, first) << "switched on again, a new one";
    // Unknown leaves the installed recogniser in place, unlike Unavailable.
    EXPECT_EQ(Change(*view, UIForceTouchCapability::Unknown), 1u);
    // The three calls are add, remove and add; the repeated Available and the Unknown made none.
    EXPECT_EQ(view->recognizerCalls().size(), 3u);
}

// What reached the entry points, in order: the phase and whether the base had seen it first.
std::vector<std::string>& Forwarded() {
    static std::vector<std::string> calls;
    return calls;
}
// Read by Record, so it must be set before a touch method runs. It points at a local of the test
// and is cleared before that goes out of scope.
const TouchFixGestureRecognizer* forwarding = nullptr;

// Notes how many calls the base has had when the hook runs. The base comes first, so the first
// phase reads "began after 1"; a hook called before it would read "began after 0".
void Record(const char* phase) {
    Forwarded().push_back(std::string(phase) + " after " + std::to_string(forwarding->baseCalls().size()));
}

TEST_F(TouchFixTest, EachPhaseCallsTheBaseThenTheEntryPoint) {
    using engine::ShellTouchEntryPoints;
    // The list is static and outlives a test, so entries of an earlier run in this process are
    // dropped.
    Forwarded().clear();
    ShellTouchEntryPoints::TouchesBegan = [](const engine::UITouchSet&, const engine::UIEvent*) { Record("began"); };
    ShellTouchEntryPoints::TouchesMoved = [](const engine::UITouchSet&, const engine::UIEvent*) { Record("moved"); };
    ShellTouchEntryPoints::TouchesEnded = [](const engine::UITouchSet&, const engine::UIEvent*) { Record("ended"); };
    // This phase is sent with a null event, so the hook checks that the null and the single touch
    // arrive unchanged.
    ShellTouchEntryPoints::TouchesCancelled = [](const engine::UITouchSet& touches, const engine::UIEvent* event) {
        EXPECT_EQ(touches.size(), 1u);
        EXPECT_EQ(event, nullptr);
        Record("cancelled");
    };
    TouchFixGestureRecognizer recognizer({}, "");
    forwarding = &recognizer;
    const engine::UIEvent event;
    const engine::UITouchSet touches{{2, {5, 6}}};
    recognizer.touchesBegan(touches, &event);
    recognizer.touchesMoved(touches, &event);
    recognizer.touchesEnded(touches, &event);
    recognizer.touchesCancelled(touches, nullptr);
    EXPECT_EQ(Forwarded(), (std::vector<std::string>{"began after 1", "moved after 2", "ended after 3", "cancelled after 4"}));
    // Compares addresses: the base must get the caller's own event, not a copy.
    EXPECT_EQ(recognizer.baseCalls()[0].event, &event);
    forwarding = nullptr;
    // The hooks are process-wide; left in place, they would call Record in a later test while
    // forwarding is null.
    ShellTouchEntryPoints::Restore();
}

TEST_F(TouchFixTest, TheShellsOwnMainStartsTheFixedControllerAndView) {
    EXPECT_STREQ(engine::AppControllerClassName, TouchFixAppController::kClassName);
    auto controller = engine::ShellMain();
    // The casts give null for an unrelated or base class, so a plain controller or view fails
    // here.
    EXPECT_TRUE(std::dynamic_pointer_cast<TouchFixAppController>(controller));
    EXPECT_TRUE(std::dynamic_pointer_cast<TouchFixView>(controller->unityView()));
}

} // namespace
} // namespace skarvel::testing
