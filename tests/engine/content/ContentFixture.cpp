/*
 * Supplies what the content tests share: a fixture that points the content folder at the test
 * files, and the registrations that let those files name the enums, component types and fields.
 */
#include "tests/engine/content/ContentFixture.h"

#include "engine/content/ContentFolder.h"
#include "engine/lang/EnumInfo.h"
#include "engine/reflection/Registration.h"

namespace engine::testing {

namespace {

// Runs during static initialization, so the enum names are known before a test body starts. Marks
// passes true: its values are the single bits 1, 2 and 4.
[[maybe_unused]] const bool registered = [] {
    RegisterEnum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}}, false);
    RegisterEnum<Marks>({{"None", Marks::None}, {"A", Marks::A}, {"B", Marks::B}, {"C", Marks::C}}, true);
    return true;
}();

} // namespace

void ContentTest::SetUp() {
    EngineTest::SetUp();
    // Set after the base set-up, so this root is the one in force when the test body runs.
    ContentFolder::set_Root(kTestContent);
}

} // namespace engine::testing

// A new Probe field needs a line here before a scene file can name it. The label is registered
// once, on the base class.
ENGINE_REGISTRATION {
    using namespace engine;
    using engine::testing::Probe;
    using engine::testing::RecordingScript;
    Registration::Class<RecordingScript>("tests.Recorder").Base<MonoBehaviour>().Field("label", &RecordingScript::label);
    Registration::Class<Probe>("tests.Probe")
        .Base<RecordingScript>()
        .Field("flag", &Probe::flag)
        .Field("tiny", &Probe::tiny)
        .Field("byteValue", &Probe::byteValue)
        .Field("shortValue", &Probe::shortValue)
        .Field("ushortValue", &Probe::ushortValue)
        .Field("count", &Probe::count)
        .Field("uintValue", &Probe::uintValue)
        .Field("big", &Probe::big)
        .Field("ubig", &Probe::ubig)
        .Field("speed", &Probe::speed)
        .Field("precise", &Probe::precise)
        .Field("mood", &Probe::mood)
        .Field("marks", &Probe::marks)
        .Field("v2", &Probe::v2)
        .Field("v3", &Probe::v3)
        .Field("v4", &Probe::v4)
        .Field("spin", &Probe::spin)
        .Field("tint", &Probe::tint)
        .Field("target", &Probe::target)
        .Field("anchor", &Probe::anchor)
        .Field("buddy", &Probe::buddy)
        .Field("group", &Probe::group)
        .Field("note", &Probe::note)
        .Field("prefab", &Probe::prefab);
}
