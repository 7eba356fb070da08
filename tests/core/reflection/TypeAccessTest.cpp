/*
 * Checks access to registered types by name: finding types, reading and writing members, parsing
 * enumerators, invoking methods and making delegates. Gadget is the main subject, since its
 * members differ in the ways the lookups must tell apart. Values travel in a Box, and a failed
 * read or call is expected to reset its output as well as return false. The last test turns to
 * member handles, which accept fields and properties but not methods.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/reflection/ReflectionUtil.h"
#include "core/reflection/TypeAccess.h"
#include "engine/lang/Delegate.h"
#include "engine/lang/Exceptions.h"
#include "tests/core/reflection/ReflectionFixtures.h"

namespace skarvel {
namespace {

using fixtures::Gadget;
using engine::Box;

// Must equal the name under which Gadget is registered.
constexpr const char* kGadget = "tests.Gadget";

TEST(TypeAccess, FindTypeIsExactAndCaseSensitive) {
    EXPECT_EQ(TypeAccess::FindType(kGadget), &engine::TypeInfo::Of<Gadget>());
    EXPECT_EQ(TypeAccess::FindType(""), nullptr);
    EXPECT_EQ(TypeAccess::FindType("TESTS.gadget"), nullptr);
    EXPECT_EQ(TypeAccess::FindType("Gadget"), nullptr);
    // Only registered types are reachable: nothing of the C++ or platform library.
    EXPECT_EQ(TypeAccess::FindType("int"), nullptr);
    EXPECT_EQ(TypeAccess::FindType("std::string"), nullptr);

    // The flag makes the lookup ignore case, so the spelling refused above now finds the type. An
    // empty name still finds nothing.
    EXPECT_EQ(ReflectionUtil::FindType("TESTS.gadget", true), TypeAccess::FindType(kGadget));
    EXPECT_EQ(ReflectionUtil::FindType("", true), nullptr);

    // Each entry goes one nesting level deeper. An empty list gives the outer type itself, and a
    // step that fails gives null even when earlier ones succeeded, as with Part and then Nope.
    const std::vector<std::string> part{"Part"}, missing{"Part", "Nope"};
    EXPECT_EQ(TypeAccess::FindNestedType(kGadget, part), &engine::TypeInfo::Of<Gadget::Part>());
    EXPECT_EQ(TypeAccess::FindNestedType(kGadget, {}), TypeAccess::FindType(kGadget));
    EXPECT_EQ(TypeAccess::FindNestedType(kGadget, missing), nullptr);
    EXPECT_EQ(TypeAccess::FindNestedType("Nope", part), nullptr);
}

TEST(TypeAccess, SetValueNeedsExactlyOneWritableMember) {
    // The test keeps its own pointer to the boxed object, so the effect of each write can be read
    // directly.
    auto gadget = std::make_shared<Gadget>();
    const Box target(gadget);
    struct Case {
        const char* member;
        Box value;
        bool set;
    };
    // A method with one parameter counts as writable, so setting Jump to 2.5 calls it and stores
    // 2.5 in jumped. The refused cases return false and do not throw.
    const Case cases[] = {
        {"Level", Box(7), true},          // field
        {"Volume", Box(9), true},         // writable property
        {"Jump", Box(2.5f), true},        // one-parameter method
        {"Add", Box(1), false},           // overloaded: two members
        {"ReadOnly", Box(1), false},      // property without setter
        {"Title", Box(3.5), false},       // value of the wrong type
        {"Ping", Box(1), false},          // method without a parameter
        {"Missing", Box(1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(TypeAccess::SetValue(kGadget, c.member, target, c.value), c.set);
    }
    EXPECT_EQ(gadget->Level, 7);
    EXPECT_EQ(gadget->Volume(), 9);
    EXPECT_EQ(gadget->jumped, 2.5f);
    // The refused write of a number left the text as it was.
    EXPECT_EQ(gadget->Title, "gadget");
    EXPECT_EQ(gadget->readOnlyCalls, 0); // the read-only property was not touched
    EXPECT_FALSE(TypeAccess::SetValue("Nope", "Level", target, Box(1)));
}

TEST(TypeAccess, ParseEnumIsCaseSensitiveAndOnlyForEnumerations) {
    EXPECT_EQ(TypeAccess::ParseEnum("tests.Mode", "Run"), Box(fixtures::Mode::Run));
    // The text of a number is accepted as well: "2" is the value of Jump.
    EXPECT_EQ(TypeAccess::ParseEnum("tests.Mode", "2"), Box(fixtures::Mode::Jump));
    EXPECT_TRUE(TypeAccess::ParseEnum("tests.Mode", "run").IsNull());
    EXPECT_TRUE(TypeAccess::ParseEnum("tests.Mode", "").IsNull());
    // A type that is not an enumeration and an unknown type both give a null box, just like an
    // unknown enumerator.
    EXPECT_TRUE(TypeAccess::ParseEnum(kGadget, "Run").IsNull());
    EXPECT_TRUE(TypeAccess::ParseEnum("Nope", "Run").IsNull());
}

TEST(TypeAccess, TryGetValueReadsTheOnlyReadableMember) {
    auto gadget = std::make_shared<Gadget>();
    gadget->Level = 3;
    const Box target(gadget);
    // Starts at a value that is neither the expected 3 nor zero, so an output left untouched would
    // show.
    int32_t level = -1;
    EXPECT_TRUE(TypeAccess::TryGetValue(kGadget, "Level", target, level));
    EXPECT_EQ(level, 3);
    std::string answer;
    // A method without parameters counts as readable, and its return value is the value read.
    EXPECT_TRUE(TypeAccess::TryGetValue(kGadget, "Answer", target, answer));
    EXPECT_EQ(answer, "42");
    // Starts non-null, so the null must have been written by the call.
    Box nothing(1);
    EXPECT_TRUE(TypeAccess::TryGetValue(kGadget, "Ping", target, nothing)); // void gives null
    EXPECT_TRUE(nothing.IsNull());

    Box value(1);
    EXPECT_FALSE(TypeAccess::TryGetValue(kGadget, "Add", target, value)); // overloaded
    // The box held 1 before the failed read, so the failure itself must have cleared it.
    EXPECT_TRUE(value.IsNull());
    EXPECT_FALSE(TypeAccess::TryGetValue(kGadget, "Jump", target, value)); // takes a parameter
    std::string wrongType = "x";
    // Level is an integer and does not convert to text. The old "x" is replaced by the empty
    // string, the zero value of the output's type.
    EXPECT_FALSE(TypeAccess::TryGetValue(kGadget, "Level", target, wrongType));
    EXPECT_EQ(wrongType, "");
    EXPECT_FALSE(TypeAccess::TryGetValue("", "Level", target, level));
    // The variable still held 3 from the first read, and the failed lookup sets it to 0.
    EXPECT_EQ(level, 0);
}

TEST(TypeAccess, TryInvokeGivesFalseAndTheZeroValueWhenTheMethodFails) {
    const Box target(std::make_shared<Gadget>());
    const engine::TypeInfo* type = TypeAccess::FindType(kGadget);
    int32_t result = 5;
    // Fail throws a std::runtime_error. TryInvoke catches it, returns false and replaces the 5
    // with zero.
    EXPECT_FALSE(TypeAccess::TryInvoke(type, "Fail", target, result));
    EXPECT_EQ(result, 0);
    std::string echoed;
    const std::array<Box, 1> word{Box(std::string("hi"))};
    EXPECT_TRUE(TypeAccess::TryInvoke(type, "Echo", target, echoed, word));
    EXPECT_EQ(echoed, "gadget:hi");
    // A static method is invoked without a target, hence the null box.
    EXPECT_TRUE(TypeAccess::TryInvoke(type, "StaticEcho", Box(), echoed, word));
    EXPECT_EQ(echoed, "static:hi");
    EXPECT_FALSE(TypeAccess::TryInvoke(type, "Echo", target, echoed)); // argument count mismatch
    EXPECT_FALSE(TypeAccess::TryInvoke(type, "Missing", target, echoed));
    // Two methods share this name. TryInvoke throws on the ambiguity, whereas SetValue and
    // TryGetValue only return false for the same member.
    EXPECT_THROW(TypeAccess::TryInvoke(type, "Add", target, result), engine::AmbiguousMatchError);
    EXPECT_TRUE(TypeAccess::Invoke(kGadget, "Jump", target, std::array<Box, 1>{Box(1.5f)}));
    EXPECT_FALSE(TypeAccess::Invoke("Nope", "Jump", target));
}

TEST(TypeAccess, DelegatesBindByExactSignatureAndKind) {
    using Echo = engine::Delegate<std::string(std::string)>;
    auto gadget = std::make_shared<Gadget>();
    Box target(gadget);

    // An instance delegate needs a method that is not static, a target and the exact signature. If
    // one of them is missing the result is an empty delegate, not an exception.
    const Echo instance = ReflectionUtil::CreateInstanceDelegate<Echo>(target, "Echo");
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance("a"), "gadget:a");
    EXPECT_FALSE(ReflectionUtil::CreateInstanceDelegate<Echo>(target, "StaticEcho"));
    EXPECT_FALSE(ReflectionUtil::CreateInstanceDelegate<Echo>(Box(), "Echo"));
    EXPECT_FALSE((ReflectionUtil::CreateInstanceDelegate<engine::Delegate<std::string(int32_t)>>(target, "Echo")));

    const Echo shared = ReflectionUtil::CreateStaticDelegate<Echo>(kGadget, "StaticEcho");
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared("b"), "static:b");
    // The mirror of the instance case: a method that needs an object is refused here.
    EXPECT_FALSE(ReflectionUtil::CreateStaticDelegate<Echo>(kGadget, "Echo"));
    EXPECT_FALSE(ReflectionUtil::CreateStaticDelegate<Echo>("Nope", "StaticEcho"));

    // Here the target selects the kind: with one, instance methods are searched, and with a null
    // box, static ones. StaticEcho with a target is therefore refused.
    EXPECT_EQ(TypeAccess::CreateDelegate<Echo>(kGadget, "Echo", target)("c"), "gadget:c");
    EXPECT_EQ(TypeAccess::CreateDelegate<Echo>(kGadget, "StaticEcho", Box())("d"), "static:d");
    EXPECT_FALSE(TypeAccess::CreateDelegate<Echo>(kGadget, "StaticEcho", target));
    EXPECT_FALSE(TypeAccess::CreateDelegate<Echo>("Nope", "Echo", target));
    // Overloads are told apart by the delegate's parameters.
    using AddInts = engine::Delegate<int32_t(int32_t, int32_t)>;
    EXPECT_EQ(TypeAccess::CreateDelegate<AddInts>(kGadget, "Add", target)(2, 3), 5);
    // The box shares ownership of the gadget, so it has to be emptied as well as the pointer
    // below, or the object would live on and the delegate with it.
    target = Box();

    // The delegate holds a plain target weakly: once it is gone, calls do nothing.
    gadget.reset();
    EXPECT_FALSE(instance.IsAlive());
    // A call on the dead delegate returns the empty string, the default of its return type.
    EXPECT_EQ(instance("e"), "");
}

TEST(ReflectionUtil, MemberHandlesReadAndWriteFieldsAndProperties) {
    auto gadget = std::make_shared<Gadget>();
    const Box target(gadget);
    const auto& type = engine::TypeInfo::Of<Gadget>();
    // As front is taken without a check, these names must be registered on Gadget.
    const MemberInfo level = MemberInfo::Find(type, "Level").front();
    const MemberInfo readOnly = MemberInfo::Find(type, "ReadOnly").front();
    const MemberInfo jump = MemberInfo::Find(type, "Jump").front();

    ReflectionUtil::SetValue(&level, target, Box(11));
    EXPECT_EQ(ReflectionUtil::GetValue(&level, target), Box(11));
    // The type of a member is that of its value, not of the class that declares it.
    EXPECT_EQ(ReflectionUtil::GetMemberType(&level), engine::Type::Of<int32_t>());
    EXPECT_TRUE(ReflectionUtil::CanReadAndWrite(&level));
    EXPECT_TRUE(ReflectionUtil::CanRead(&readOnly));
    EXPECT_FALSE(ReflectionUtil::CanWrite(&readOnly));
    // Jump is a method, so its handle can be neither read nor written, although
    // TypeAccess::SetValue accepts it by name.
    EXPECT_FALSE(ReflectionUtil::CanRead(&jump));
    // A null handle is simply not readable, but asking for its type throws.
    EXPECT_FALSE(ReflectionUtil::CanRead(nullptr));
    EXPECT_THROW(ReflectionUtil::GetValue(&jump, target), engine::Exception);
    EXPECT_THROW(ReflectionUtil::SetValue(&jump, target, Box(1.0f)), engine::Exception);
    EXPECT_THROW(ReflectionUtil::GetMemberType(nullptr), engine::Exception);
}

} // namespace
} // namespace skarvel
