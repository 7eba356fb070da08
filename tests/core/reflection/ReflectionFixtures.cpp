/*
 * Registers the fixture types with the engine's reflection under names that begin with "tests.",
 * which is how the tests reach them from strings. The registered bases and constructors decide
 * which inherited members are found and which types can be created from a name.
 */
#include "tests/core/reflection/ReflectionFixtures.h"

#include "engine/reflection/Registration.h"

// Add is overloaded, so each registration needs a cast to select one member pointer; the shared
// name is what lookups find ambiguous. ReadOnly is given without a setter, and the counter
// readOnlyCalls is not registered at all. Platform lists Station as its base so that the enter and
// exit methods are found through it, and oncallbackb keeps its lower case because the tests rely
// on the mismatch. A changed name here breaks the strings in the tests, not the build.
ENGINE_REGISTRATION {
    using namespace skarvel::fixtures;
    using engine::Registration;

    Registration::Enum<Mode>("tests.Mode", {{Mode::Idle, "Idle"}, {Mode::Run, "Run"}, {Mode::Jump, "Jump"}});
    Registration::Class<Gadget>("tests.Gadget")
        .Field("Level", &Gadget::Level)
        .Field("Title", &Gadget::Title)
        .Field("jumped", &Gadget::jumped)
        .Property("Volume", &Gadget::Volume, &Gadget::set_Volume)
        .Property("ReadOnly", &Gadget::ReadOnly)
        .Method("Jump", &Gadget::Jump)
        .Method("Add", static_cast<int32_t (Gadget::*)(int32_t, int32_t) const>(&Gadget::Add))
        .Method("Add", static_cast<double (Gadget::*)(double, double) const>(&Gadget::Add))
        .Method("Answer", &Gadget::Answer)
        .Method("Ping", &Gadget::Ping)
        .Method("Fail", &Gadget::Fail)
        .Method("Echo", &Gadget::Echo)
        .Method("StaticEcho", &Gadget::StaticEcho)
        .Constructor<>();
    Registration::Struct<Gadget::Part>("tests.Gadget+Part").Field("Size", &Gadget::Part::Size);

    Registration::Class<Door>("tests.Door").Base<engine::Object>().Field("isOpen", &Door::isOpen).Field(
        "width", &Door::width);
    Registration::Class<Lamp>("tests.Lamp").Base<engine::Object>().Field("brightness", &Lamp::brightness);

    Registration::Class<Station>("tests.Station")
        .Method("CanBind", &Station::CanBind)
        .Method("OnBindingEnter", &Station::OnBindingEnter)
        .Method("OnBindingExit", &Station::OnBindingExit)
        .Method("OnCallbackA", &Station::OnCallbackA);
    Registration::Class<Platform>("tests.Platform")
        .Base<Station>()
        .Method("HandleObject1", &Platform::HandleObject1)
        .Method("HandleComponent1", &Platform::HandleComponent1)
        .Method("HandleComponent2", &Platform::HandleComponent2)
        .Method("oncallbackb", &Platform::oncallbackb);

    Registration::Class<Shape>("tests.Shape").Field("sides", &Shape::sides).Constructor<>();
    Registration::Class<Label>("tests.Label").Base<Shape>().Field("text", &Label::text).Constructor<>();
    Registration::Class<Unrelated>("tests.Unrelated").Field("sides", &Unrelated::sides).Constructor<>();
}
