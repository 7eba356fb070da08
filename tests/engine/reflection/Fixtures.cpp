/*
 * Registers the fixture types under the names by which tests look them up, with their bases,
 * fields, properties, methods and constructors. Names, order, access flags and attributes are test
 * data here: the TypeInfo tests compare them literally, so a change needs matching expectations
 * there.
 */
#include "tests/engine/reflection/Fixtures.h"

#include "engine/reflection/Registration.h"

// Add and Pick are overloaded, so a static_cast has to select the function whose address is taken.
// Private fields can be named because Module befriends the registration. secret_ is private but
// carries SerializeField, so it is stored; scratch_ lacks it and isn't; Cache is public but opts
// out through NonSerialized. Secret has a getter only and is therefore read-only, while Volume has
// both. The plus sign in "tests.Outer+Inner" separates a nested type from the type that declares
// it.
ENGINE_REGISTRATION {
    using namespace fixtures;
    using engine::Registration;
    namespace attributes = engine::attributes;

    Registration::Enum<Mode>("tests.Mode", {{Mode::Idle, "Idle"}, {Mode::Run, "Run"}, {Mode::Jump, "Jump"},
                                               {Mode::Back, "Back"}});
    Registration::Enum<Flags>("tests.Flags",
                              {{Flags::None, "None"}, {Flags::A, "A"}, {Flags::B, "B"}, {Flags::C, "C"}});
    Registration::Struct<FloatRange>("tests.FloatRange")
        .Field("Min", &FloatRange::Min)
        .Field("Max", &FloatRange::Max)
        .Method("Contains", &FloatRange::Contains)
        .Constructor<float, float>();
    Registration::Interface<IModule>("tests.IModule").Method("Id", &IModule::Id);
    Registration::Class<Module>("tests.Module")
        .Base<IModule>()
        .Attribute("Category", "test")
        .Field("Level", &Module::Level, {.attributes = {{"Range", 10}}})
        .Field("Title", &Module::Title)
        .Field("State", &Module::State)
        .Field("secret_", &Module::secret_, {.isPublic = false, .attributes = {{std::string(attributes::SerializeField)}}})
        .Field("scratch_", &Module::scratch_, {.isPublic = false})
        .Property("Volume", &Module::Volume, &Module::set_Volume)
        .Property("Secret", &Module::Secret);
    Registration::Class<SpecialModule>("tests.SpecialModule")
        .Base<Module>()
        .Field("Weight", &SpecialModule::Weight)
        .Field("Ranges", &SpecialModule::Ranges)
        .Field("Child", &SpecialModule::Child)
        .Field("Offset", &SpecialModule::Offset)
        .Field("Cache", &SpecialModule::Cache, {.attributes = {{std::string(attributes::NonSerialized)}}})
        .Constructor<>()
        .Constructor<int32_t, std::string>()
        .Constructor<int64_t, double>()
        .Method("Twice", &SpecialModule::Twice)
        .Method("Add", static_cast<std::string (SpecialModule::*)(int32_t, int32_t) const>(&SpecialModule::Add))
        .Method("Add", static_cast<std::string (SpecialModule::*)(int64_t, int64_t) const>(&SpecialModule::Add))
        .Method("Pick", static_cast<std::string (*)(const std::shared_ptr<Module>&)>(&SpecialModule::Pick))
        .Method("Pick", static_cast<std::string (*)(const std::shared_ptr<SpecialModule>&)>(&SpecialModule::Pick));
    Registration::Class<Outer>("tests.Outer");
    Registration::Struct<Outer::Inner>("tests.Outer+Inner").Field("Value", &Outer::Inner::Value);
    Registration::Class<Tracked>("tests.Tracked")
        .Field("Values", &Tracked::Values)
        .Field("Before", &Tracked::Before)
        .Field("Sum", &Tracked::Sum, {.attributes = {{std::string(attributes::NonSerialized)}}});
    Registration::Class<Crate>("tests.Crate")
        .Base<engine::Object>()
        .Field("Count", &Crate::Count)
        .Field("Target", &Crate::Target)
        .Field("Others", &Crate::Others);
}
