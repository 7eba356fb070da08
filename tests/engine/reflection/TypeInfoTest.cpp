/*
 * Checks the reflection layer from lookup to use: types are found by name, their relations and
 * members inspected, and fields, methods and constructors then driven with boxed values. The
 * fixtures and a few engine types serve as subjects, and their registrations must be in place
 * before a test runs. Much of the file pins down conversion: which boxed argument fits which
 * parameter, which overload wins, and which failure gives a null pointer and which an exception.
 * TypeInfo objects are compared by address, so there must be one per type.
 */
#include <gtest/gtest.h>

#include <rttr/type>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/lang/Exceptions.h"
#include "tests/engine/reflection/Fixtures.h"

namespace {

using engine::Box;
using engine::TypeInfo;
using namespace fixtures;

// Keeps the order of the input, which lets the tests check order and content in one comparison.
std::vector<std::string> Names(const std::vector<const engine::FieldInfo*>& fields) {
    std::vector<std::string> names;
    for (const auto* field : fields) names.push_back(field->Name());
    return names;
}

TEST(TypeInfo, FindsRegisteredTypesByNameInOneOrder) {
    // One type from each folder that registers, so dropped registrations show.
    for (const char* name : {"engine.Vector3", "engine.Color", "engine.Object", "engine.ISerializationCallbackReceiver",
                             "tests.SpecialModule", "tests.Mode", "tests.Outer+Inner"}) {
        const TypeInfo* type = TypeInfo::Find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->FullName(), name);
        EXPECT_EQ(type->GetType().FullName(), name);
    }
    // Lookup respects case unless the second argument is true, and both ways lead to the same
    // TypeInfo object.
    EXPECT_EQ(TypeInfo::Find("TESTS.specialmodule"), nullptr);
    EXPECT_EQ(TypeInfo::Find("TESTS.specialmodule", true), &TypeInfo::Of<SpecialModule>());
    EXPECT_EQ(TypeInfo::FindSimple("SpecialModule"), &TypeInfo::Of<SpecialModule>());
    // A nested type is found by its own name, without the outer type or the prefix.
    EXPECT_EQ(TypeInfo::FindSimple("Inner")->FullName(), "tests.Outer+Inner");
    EXPECT_EQ(TypeInfo::Find("tests.Missing"), nullptr);
    // The box reports the type that the handle points to, not the shared_ptr itself.
    EXPECT_EQ(Box(std::make_shared<SpecialModule>()).TypeOf().FullName(), "tests.SpecialModule");
    EXPECT_EQ(Box(Mode::Jump).ToString(), "Jump");

    auto all = TypeInfo::AllTypes();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                               [](const TypeInfo* a, const TypeInfo* b) { return a->FullName() < b->FullName(); }));
    // The registration also reaches RTTR's own tables.
    EXPECT_TRUE(rttr::type::get_by_name("tests.Module").get_property("Level").is_valid());
    EXPECT_TRUE(rttr::type::get_by_name("tests.IModule").get_method("Id").is_valid());
    EXPECT_TRUE(rttr::type::get_by_name("tests.SpecialModule").get_method("Twice").is_valid());
}

TEST(TypeInfo, AssignabilityGuardsTypesReadFromData) {
    const TypeInfo& module = TypeInfo::Of<Module>();
    const TypeInfo& special = TypeInfo::Of<SpecialModule>();
    const TypeInfo& moduleInterface = TypeInfo::Of<IModule>();
    // This holds across two steps, from SpecialModule to Module to IModule, and only from derived
    // to base.
    EXPECT_TRUE(special.IsAssignableTo(moduleInterface));
    EXPECT_TRUE(special.IsAssignableTo(module));
    EXPECT_FALSE(module.IsAssignableTo(special));
    EXPECT_TRUE(TypeInfo::Of<Crate>().IsAssignableTo(TypeInfo::Of<engine::Object>()));

    EXPECT_EQ(TypeInfo::FindAssignable("tests.SpecialModule", moduleInterface), &special);
    // Null covers two cases: a known type that doesn't fit, as here, and a name that isn't
    // registered, as on the next line. A caller that reads type names from data needs just one
    // check.
    EXPECT_EQ(TypeInfo::FindAssignable("engine.Vector3", moduleInterface), nullptr);
    EXPECT_EQ(TypeInfo::FindAssignable("tests.Nothing", moduleInterface), nullptr);

    const TypeInfo& outer = TypeInfo::Of<Outer>();
    const TypeInfo& inner = TypeInfo::Of<Outer::Inner>();
    EXPECT_EQ(inner.Name(), "Inner");
    EXPECT_EQ(inner.DeclaringType(), &outer);
    EXPECT_EQ(outer.NestedTypes(), std::vector<const TypeInfo*>{&inner});
}

TEST(TypeInfo, FieldsComeInDeclarationOrderWithAccessAndAttributes) {
    const TypeInfo& special = TypeInfo::Of<SpecialModule>();
    // Inherited fields come first, then the type's own, each group in the order of declaration.
    EXPECT_EQ(Names(special.Fields()), (std::vector<std::string>{"Level", "Title", "State", "secret_", "scratch_",
                                                                 "Weight", "Ranges", "Child", "Offset", "Cache"}));
    // Two of the ten fields drop out: scratch_, private without SerializeField, and Cache, marked
    // NonSerialized. The private secret_ stays.
    EXPECT_EQ(Names(special.SerializedFields()), (std::vector<std::string>{"Level", "Title", "State", "secret_",
                                                                           "Weight", "Ranges", "Child", "Offset"}));
    EXPECT_FALSE(special.GetField("secret_")->IsPublic());
    EXPECT_EQ(special.GetField("Level")->GetAttribute("Range")->value, Box(10));
    // An inherited field names the class that declares it, not the type it was looked up on.
    EXPECT_EQ(special.GetField("Level")->DeclaringType().FullName(), "tests.Module");
    EXPECT_EQ(TypeInfo::Of<Module>().GetAttribute("Category")->value, Box("test"));
    EXPECT_EQ(special.GetField("Nope"), nullptr);

    const TypeInfo& crate = TypeInfo::Of<Crate>();
    EXPECT_TRUE(crate.GetField("Target")->IsObjectReference());
    // A list of references counts as an object reference too, not just a single Ref.
    EXPECT_TRUE(crate.GetField("Others")->IsObjectReference());
    EXPECT_FALSE(crate.GetField("Count")->IsObjectReference());
    EXPECT_EQ(Names(special.Properties()), (std::vector<std::string>{"Volume", "Secret"}));
}

TEST(TypeInfo, FieldValuesConvertByTheRuntimesRules) {
    auto module = std::make_shared<SpecialModule>();
    // The box shares the object with the local pointer, so values set through reflection can be
    // read directly from module.
    const Box instance(module);
    const TypeInfo& type = TypeInfo::Of<SpecialModule>();
    const auto* level = type.GetField("Level");
    const auto* weight = type.GetField("Weight");

    level->SetValue(instance, Box(int16_t{12}));  // widens
    EXPECT_EQ(module->Level, 12);
    weight->SetValue(instance, Box(2.5f));
    EXPECT_EQ(module->Weight, 2.5);
    EXPECT_EQ(level->GetValue(instance), Box(12));
    // Each of these would lose information or change kind: a 64-bit integer and a double don't fit
    // an int32_t, text isn't parsed, and an enum isn't taken as its number. A refused value must
    // leave the field as it was, hence the check for 12 afterwards.
    for (const Box& wrong : {Box(int64_t{1}), Box(1.5), Box("12"), Box(Mode::Run)})
        EXPECT_THROW(level->SetValue(instance, wrong), engine::ArgumentError) << wrong.ToString();
    EXPECT_EQ(module->Level, 12);

    type.GetField("State")->SetValue(instance, Box(Mode::Jump));
    EXPECT_EQ(module->State, Mode::Jump);
    // Access flags describe a field but don't stop reflection from writing it, which the
    // serialiser's private fields depend on.
    type.GetField("secret_")->SetValue(instance, Box(9));
    EXPECT_EQ(module->Secret(), 9);
    type.GetProperty("Volume")->SetValue(instance, Box(8));
    EXPECT_EQ(type.GetProperty("Volume")->GetValue(instance), Box(8));
    EXPECT_FALSE(type.GetProperty("Secret")->CanWrite());

    // An injected object is set as the field's own type, whatever the box's static type was.
    auto child = std::make_shared<SpecialModule>(3, "child");
    type.GetField("Child")->SetValue(instance, Box(std::shared_ptr<IModule>(child)));
    EXPECT_EQ(module->Child, child);
    // An empty box stands for null and clears the handle.
    type.GetField("Child")->SetValue(instance, Box());
    EXPECT_EQ(module->Child, nullptr);
    EXPECT_THROW(type.GetField("Child")->SetValue(instance, Box(std::make_shared<Outer>())), engine::ArgumentError);

    // Boxed values are copies: readable, not writable.
    const Box range(Box::FromValue(FloatRange(1, 2)));
    EXPECT_EQ(TypeInfo::Of<FloatRange>().GetField("Max")->GetValue(range), Box(2.0f));
    EXPECT_THROW(TypeInfo::Of<FloatRange>().GetField("Max")->SetValue(range, Box(3.0f)), engine::NotSupportedError);
    // An object of the wrong type and an empty instance are told apart by their exceptions.
    EXPECT_THROW(level->GetValue(Box(std::make_shared<Outer>())), engine::ArgumentError);
    EXPECT_THROW(level->GetValue(Box()), engine::NullReferenceError);
}

TEST(TypeInfo, EngineObjectFieldsAreReachedThroughTheirReference) {
    // Engine objects are made through CreateObject; the plain Create refuses them, as the end of
    // this test shows.
    std::shared_ptr<engine::Object> made = TypeInfo::Of<Crate>().CreateObject();
    auto crate = std::dynamic_pointer_cast<Crate>(made);
    ASSERT_NE(crate, nullptr);
    auto other = std::make_shared<Crate>();
    const Box instance{engine::Ref<Crate>(crate)};
    const TypeInfo& type = TypeInfo::Of<Crate>();
    type.GetField("Target")->SetValue(instance, Box(engine::Ref<Crate>(other)));
    EXPECT_EQ(crate->Target.InstanceId(), other->GetInstanceID());
    // A uint8_t widens to the field's int32_t, so the value reads back as the int 5.
    type.GetField("Count")->SetValue(instance, Box(uint8_t{5}));
    // The property is declared on the base class and works on a box that holds a Crate reference.
    EXPECT_EQ(TypeInfo::Of<engine::Object>().GetProperty("name")->GetValue(instance), Box(""));
    EXPECT_EQ(type.GetField("Count")->GetValue(instance), Box(5));
    EXPECT_THROW(type.Create(), engine::NotSupportedError);
}

TEST(TypeInfo, MethodsAndConstructorsAreChosenByArgumentTypes) {
    const TypeInfo& type = TypeInfo::Of<SpecialModule>();
    const Box instance(std::make_shared<SpecialModule>(4, "m"));
    EXPECT_EQ(type.GetMethod("Id")->Invoke(instance), Box("m#4"));  // inherited through the interface
    // Static methods take an empty box as their instance. The int8_t 21 widens to int32_t and
    // gives 42.
    EXPECT_EQ(type.GetMethod("Twice")->Invoke(Box(), std::vector<Box>{Box(int8_t{21})}), Box(42));
    // With two methods called Add the name alone can't decide, so this throws instead of picking
    // one. Passing the arguments resolves it.
    EXPECT_THROW(type.GetMethod("Add"), engine::AmbiguousMatchError);

    struct Row {
        std::vector<Box> arguments;
        const char* result;
    };
    // Small integers fit both overloads and the narrower int32_t one wins. One int64_t argument
    // rules it out for the whole call, and so does a uint32_t, whose range exceeds int32_t; both
    // rows end in "long 3".
    for (const Row& row : {Row{{Box(1), Box(2)}, "int 3"}, Row{{Box(int16_t{1}), Box(uint8_t{2})}, "int 3"},
                           Row{{Box(1), Box(int64_t{2})}, "long 3"}, Row{{Box(uint32_t{1}), Box(2)}, "long 3"}}) {
        const engine::MethodInfo* add = type.GetMethod("Add", row.arguments);
        ASSERT_NE(add, nullptr) << row.result;
        EXPECT_EQ(add->Invoke(instance, row.arguments), Box(row.result));
    }
    // A double fits neither overload. No match gives null here, whereas an ambiguous name throws.
    EXPECT_EQ(type.GetMethod("Add", std::vector<Box>{Box(1.0), Box(2)}), nullptr);
    // Handles rank by the type they hold: the derived one is the more specific.
    const std::vector<Box> special{instance};
    EXPECT_EQ(type.GetMethod("Pick", special)->Invoke(Box(), special), Box("special"));
    // Twice needs one argument; an empty list is refused before the method can run.
    EXPECT_THROW(type.GetMethod("Twice")->Invoke(Box(), std::vector<Box>{}), engine::ArgumentError);

    auto made = type.CreateWithArguments(std::vector<Box>{Box(7), Box("seven")}).As<std::shared_ptr<SpecialModule>>();
    EXPECT_EQ(made->Id(), "seven#7");
    // The int64_t rules out the constructor with int32_t and string. The float 0.25 widens to
    // double without loss, so the comparison can be exact.
    made = type.CreateWithArguments(std::vector<Box>{Box(int64_t{8}), Box(0.25f)}).As<std::shared_ptr<SpecialModule>>();
    EXPECT_EQ(made->Weight, 0.25);
    EXPECT_THROW(type.CreateWithArguments(std::vector<Box>{Box("x")}), engine::ArgumentError);
    EXPECT_TRUE(type.Create().Is<SpecialModule>());
    // An interface can't be instantiated, and the error differs from the one for unsuitable
    // arguments.
    EXPECT_THROW(TypeInfo::Of<IModule>().Create(), engine::InvalidOperationError);

    // Operators are static methods by the runtime's names.
    const TypeInfo& vector = TypeInfo::Of<engine::Vector3>();
    const std::vector<Box> sum{Box(engine::Vector3(1, 2, 3)), Box(engine::Vector3(1, 1, 1))};
    EXPECT_EQ(vector.GetMethod("op_Addition")->Invoke(Box(), sum).As<engine::Vector3>(), engine::Vector3(2, 3, 4));
    // The order matters: scalar first, vector second. The same list picks the overload and feeds
    // the call, and 2 times (1, 2, 3) gives (2, 4, 6).
    const std::vector<Box> scale{Box(2.0f), Box(engine::Vector3(1, 2, 3))};
    EXPECT_EQ(vector.GetMethod("op_Multiply", scale)->Invoke(Box(), scale).As<engine::Vector3>(), engine::Vector3(2, 4, 6));
    // Two arguments select the constructor that leaves z at 0, and the int 2 is converted to
    // float.
    EXPECT_EQ(vector.CreateWithArguments(std::vector<Box>{Box(1.0f), Box(2)}).As<engine::Vector3>(),
              engine::Vector3(1, 2, 0));
    EXPECT_EQ(TypeInfo::Of<FloatRange>().GetMethod("Contains")->Invoke(Box::FromValue(FloatRange(0, 2)),
                                                                        std::vector<Box>{Box(1)}),
              Box(true));
}

TEST(TypeInfo, EnumerationsParseAndListTheirValues) {
    const TypeInfo& mode = TypeInfo::Of<Mode>();
    // As an unsigned 32-bit number -1 is 4294967295, so Back comes after Jump.
    EXPECT_EQ(mode.EnumNames(), (std::vector<std::string>{"Idle", "Run", "Jump", "Back"}));  // by unsigned value
    EXPECT_EQ(mode.EnumValues().back(), Box(Mode::Back));
    const TypeInfo& flags = TypeInfo::Of<Flags>();
    struct Row {
        const TypeInfo* type;
        const char* text;
        bool ignoreCase;
        Box expected;
    };
    // Covers spaces around a name, ignored case, numbers as text and lists of flags. "17" names no
    // member of Mode but is accepted as a number, and "A, C" joins 1 and 4 to 5.
    for (const Row& row : {Row{&mode, "Run", false, Box(Mode::Run)}, Row{&mode, " jump ", true, Box(Mode::Jump)},
                           Row{&mode, "-1", false, Box(Mode::Back)}, Row{&mode, "17", false, Box(static_cast<Mode>(17))},
                           Row{&flags, "A, C", false, Box(static_cast<Flags>(5))}}) {
        EXPECT_EQ(row.type->EnumParse(row.text, row.ignoreCase), row.expected) << row.text;
    }
    // "run" fails because case counts by default, and "Walk" because it is neither a member nor a
    // number.
    for (const char* bad : {"run", "", "A,", "Walk"}) EXPECT_THROW(mode.EnumParse(bad), engine::ArgumentError) << bad;
    EXPECT_THROW(TypeInfo::Of<Module>().EnumParse("Run"), engine::ArgumentError);
}

} // namespace
