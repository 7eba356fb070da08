/*
 * Exercises the InputLibrary that the fixture builds: lookup of controls, blocking, the choice of
 * the shared instance, its sources, refused ids and bindings that name no known source. Controls
 * are polled, so a test adds a control, changes a reading and steps a frame before it asks the
 * library for a state. The fixture's library starts with two sources, the engine's own and the
 * virtual pad, and the source count below depends on that.
 */
#include <gtest/gtest.h>

#include "core/objects/ObjectRoots.h"
#include "engine/input/HeadlessInput.h"
#include "input/controls/AxisControl.h"
#include "input/controls/ButtonControl.h"
#include "input/controls/StickControl.h"
#include "input/sources/EngineInputSource.h"
#include "tests/input/InputFixture.h"

namespace skarvel::testing {
namespace {

class InputLibraryTest : public InputFixture {};

TEST_F(InputLibraryTest, ControlNamesIgnoreCaseAndGroupNamesDoNot) {
    Add(std::make_shared<ButtonControl>("Jump", "Keys", Pad("jump")));
    Hold("jump");
    EXPECT_TRUE(library->GetButton("JUMP"));
    EXPECT_TRUE(library->GetButton("jump", "Keys"));
    EXPECT_FALSE(library->GetButton("jump", "keys"));
    EXPECT_FALSE(library->HasControl("jump", "keys")) << "asking creates nothing";
    EXPECT_FALSE(library->GetButton("Fly"));
    EXPECT_EQ(library->GetAxis("Fly"), 0.0f);
    EXPECT_EQ(library->FindControl("Fly"), nullptr);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(InputLibraryTest, WhileBlockedControlsKeepTheirStates) {
    Add(std::make_shared<ButtonControl>("Jump", Pad("jump")));
    Hold("jump");
    library->Blocked = true;
    Hold("jump", 0.0f);
    EXPECT_TRUE(library->GetButton("Jump"));
    // Clearing the flag does not read the sources by itself; the Step after it brings in the
    // release that happened while blocked.
    library->Blocked = false;
    Step();
    EXPECT_FALSE(library->GetButton("Jump"));
}

TEST_F(InputLibraryTest, TheFirstDefaultNamedLibraryIsTheInstanceUnderThePersistentRoot) {
    EXPECT_TRUE(InputLibrary::Instance() == library);
    EXPECT_TRUE(library->transform()->parent() == ObjectRoots::PersistentRoot()->transform());
    auto second = Make("second")->AddComponent<InputLibrary>();
    Step();
    EXPECT_FALSE(second) << "a second one destroys its component";
    EXPECT_TRUE(engine::GameObject::Find("second")) << "not its object";

    auto other = Make("menus");
    // The object stays inactive while the component is added, so the library already carries its
    // own name when it wakes and does not count as a second default-named one.
    other->SetActive(false);
    auto named = other->AddComponent<InputLibrary>();
    named->Name = "Menus";
    other->SetActive(true);
    Step();
    EXPECT_TRUE(named) << "another name keeps working";
    EXPECT_TRUE(InputLibrary::Instance() == library);

    engine::Object::DestroyImmediate(library);
    EXPECT_FALSE(InputLibrary::Instance()) << "never created on demand";
}

TEST_F(InputLibraryTest, EnablingAgainAddsNoSecondEngineSource) {
    EXPECT_NE(library->GetSource<EngineInputSource>(), nullptr);
    library->set_enabled(false);
    library->set_enabled(true);
    EXPECT_EQ(library->sources.Count(), 2);
}

TEST_F(InputLibraryTest, ADuplicateIdIsRefusedAndAddsNothing) {
    Add(std::make_shared<ButtonControl>("Jump", "Keys", "jump-id", Pad("jump")));
    auto copy = std::make_shared<ButtonControl>("Leap", "Keys", "jump-id", Pad("leap"));
    EXPECT_THROW(library->AddControls({copy}), engine::Exception);
    EXPECT_EQ(library->FindControl("Leap"), nullptr);
    EXPECT_EQ(library->FindControlById("jump-id")->Name, "Jump");
    // The refused copy was not stored, so there is nothing to remove, although its id equals that
    // of a stored control.
    EXPECT_FALSE(library->RemoveControl(*copy));
    EXPECT_EQ(InputLibrary::EnumerateControls(*library).size(), 1u);
}

TEST_F(InputLibraryTest, ABindingWithoutASourceReadsZeroAndIsReportedOnce) {
    Add(std::make_shared<ButtonControl>("Tilt", InputBinding("Gyro", "tilt", false)));
    Add(std::make_shared<ButtonControl>("Jump", Pad("jump")));
    Hold("jump");
    // A second frame reads the missing source again, yet the error count below stays at one.
    // Asking for the value directly throws instead, and NoBinding reads 0 without an error.
    Step();
    EXPECT_FALSE(library->GetButton("Tilt"));
    EXPECT_TRUE(library->GetButton("Jump")) << "the rest of the update goes on";
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_THROW(library->GetBindingValue(InputBinding("Gyro", "tilt", false)), engine::Exception);
    EXPECT_EQ(library->GetBindingValue(InputLibrary::NoBinding()), 0.0f);
}

TEST_F(InputLibraryTest, EngineKeysReachControlsInTheFrameTheyArePressed) {
    Add(std::make_shared<AxisControl>("Move", InputBinding::LeftArrow(), InputBinding::RightArrow()));
    Add(std::make_shared<StickControl>("Stick", InputBinding::JoystickAxis(1), InputBinding::JoystickAxis(2)));
    engine::HeadlessInput::PressKey(engine::KeyCode::RightArrow);
    Step();
    // A digital axis ramps up over several frames, so the first frame gives a value above 0 but
    // not yet 1.
    EXPECT_GT(library->GetAxis("Move"), 0.0f);
    EXPECT_EQ(library->GetAxis("Stick"), 0.0f) << "four bindings update without an undefined axis";
}

} // namespace
} // namespace skarvel::testing
