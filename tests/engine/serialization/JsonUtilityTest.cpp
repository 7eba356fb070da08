/*
 * Writes reflected objects to JSON, reads them back, and compares exact text or field values.
 * Registration decides which fields take part and in what order, so unregistered state neither
 * appears in the text nor changes on reading. Objects are passed in a Box, either by shared
 * pointer or reference, which can be overwritten in place, or as a boxed value. The console and
 * the object resolver are shared by the whole process, so tests that use them put them back.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <string>

#include "engine/console/Console.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/lang/Exceptions.h"
#include "engine/serialization/JsonUtility.h"
#include "tests/engine/reflection/Fixtures.h"

// A class that stores an object of its own class: a null one is written as a default instance.
struct Chain {
    int32_t Value = 0;
    std::shared_ptr<Chain> Next;
};

ENGINE_REGISTRATION {
    engine::Registration::Class<Chain>("tests.Chain")
        .Field("Value", &Chain::Value)
        .Field("Next", &Chain::Next)
        .Constructor<>();
}

namespace {

using engine::Box;
using engine::JsonUtility;
using namespace fixtures;

// Most of what is set here is expected in the text, but Cache and Volume are not, and later checks
// rely on Cache having the distinct value 99.
std::shared_ptr<SpecialModule> Sample() {
    auto module = std::make_shared<SpecialModule>(3, "main");
    module->State = Mode::Jump;
    module->Weight = 0.1;
    module->Ranges = {FloatRange(0.1f, 2.0f)};
    module->Child = std::make_shared<SpecialModule>(4, "child");
    module->Offset = engine::Vector3(1.5f, -2.0f, 0.25f);
    module->Cache = 99;
    module->set_Volume(11);
    return module;
}

TEST(JsonUtility, WritesStoredFieldsInOrderAsTheEngineDoes) {
    // 0.1f has to be written as 0.1, not with the extra digits it would show if widened to double
    // first.
    EXPECT_EQ(JsonUtility::ToJson(Box::FromValue(FloatRange(0.1f, 2.0f))), R"({"Min":0.1,"Max":2.0})");
    // The enum is written as its number, 4 for Jump. The child is built as a SpecialModule too,
    // yet its text ends after secret_, without weight, ranges, child or offset.
    EXPECT_EQ(JsonUtility::ToJson(Box(Sample())),
              R"({"Level":3,"Title":"main","State":4,"secret_":7,"Weight":0.1,"Ranges":[{"Min":0.1,"Max":2.0}],)"
              R"("Child":{"Level":4,"Title":"child","State":0,"secret_":7},"Offset":{"x":1.5,"y":-2.0,"z":0.25}})");
    EXPECT_EQ(JsonUtility::ToJson(Box::FromValue(FloatRange(1, 2)), true), "{\n    \"Min\": 1.0,\n    \"Max\": 2.0\n}");
    // An empty box gives empty text and no error, while a bare number is refused because it is not
    // an object with fields.
    EXPECT_EQ(JsonUtility::ToJson(Box()), "");
    EXPECT_THROW(JsonUtility::ToJson(Box(5)), engine::ArgumentError);
}

TEST(JsonUtility, ReadsBackWhatItWrote) {
    auto original = Sample();
    auto copy = JsonUtility::FromJson<std::shared_ptr<SpecialModule>>(JsonUtility::ToJson(Box(original)));
    EXPECT_EQ(copy->Id(), "main#3");
    EXPECT_EQ(copy->State, Mode::Jump);
    EXPECT_EQ(copy->Secret(), 7);
    // An exact comparison: the text must carry enough digits to restore the same double.
    EXPECT_EQ(copy->Weight, 0.1);
    ASSERT_EQ(copy->Ranges.size(), 1u);
    EXPECT_EQ(copy->Ranges[0].Min, 0.1f);
    ASSERT_NE(copy->Child, nullptr);
    EXPECT_EQ(copy->Child->Id(), "child#4");
    EXPECT_EQ(copy->Offset, original->Offset);
    // The original holds 99, but that was not written, so the copy keeps the value it was
    // constructed with.
    EXPECT_EQ(copy->Cache, 0);

    Box boxed = JsonUtility::FromJson(R"({"Min":-1,"Max":3.5})", engine::TypeInfo::Of<FloatRange>());
    EXPECT_EQ(boxed.As<FloatRange>().Min, -1.0f);
    EXPECT_EQ(boxed.As<FloatRange>().Max, 3.5f);
}

TEST(JsonUtility, OverwriteKeepsMissingMembersAndIgnoresUnknownOrMismatchedOnes) {
    auto module = Sample();
    // One text covers several cases: a good value, two of the wrong type, an unknown nested member
    // and a list. A bad member is skipped without stopping the others from being read.
    JsonUtility::FromJsonOverwrite(
        R"({"Level":8,"Title":5,"Unknown":{"deep":[1]},"Ranges":[{"Max":9},{}],"Cache":1,"Weight":"heavy"})",
        Box(module));
    EXPECT_EQ(module->Level, 8);
    EXPECT_EQ(module->Title, "main");  // a number is not a string
    EXPECT_EQ(module->Weight, 0.1);
    EXPECT_EQ(module->Cache, 99);      // not stored, so not read either
    ASSERT_EQ(module->Ranges.size(), 2u);  // lists are replaced, elements start from defaults
    EXPECT_EQ(module->Ranges[0].Min, 0.0f);
    EXPECT_EQ(module->Ranges[0].Max, 9.0f);
    // The second element is an empty object, so its Max is the default 1, not the 2 of the element
    // it replaced.
    EXPECT_EQ(module->Ranges[1].Max, 1.0f);

    FloatRange range(1, 2);
    JsonUtility::FromJsonOverwrite(R"({"Max":4})", range);
    EXPECT_EQ(range.Min, 1.0f);
    EXPECT_EQ(range.Max, 4.0f);
    // A boxed value cannot be the target of an overwrite, even though the same range passed by
    // reference can, as just above.
    EXPECT_THROW(JsonUtility::FromJsonOverwrite("{}", Box::FromValue(range)), engine::ArgumentError);
    EXPECT_THROW(JsonUtility::FromJsonOverwrite("{}", Box()), engine::ArgumentNullError);
}

TEST(JsonUtility, MalformedJsonIsAnArgumentError) {
    auto module = std::make_shared<Module>();
    // In turn: no text, an unclosed object, an array at the top, a bare word, a member without a
    // value, and two objects in a row.
    for (const char* bad : {"", "{", "[1,2]", "nope", R"({"Level":})", "{} {}"}) {
        EXPECT_THROW(JsonUtility::FromJsonOverwrite(bad, Box(module)), engine::ArgumentError) << bad;
        EXPECT_THROW(JsonUtility::FromJson<FloatRange>(bad), engine::ArgumentError) << bad;
    }
    // The module still has its starting level, so none of the failed reads left a change in it.
    EXPECT_EQ(module->Level, 1);
}

TEST(JsonUtility, AFloatBeyondItsRangeIsRefusedAndTheLargestFloatsRoundTrip) {
    // The largest float is about 3.4e38. These three numbers fit a double, so the check has to be
    // made against the range of the field itself.
    for (const char* bad : {R"({"Min":1e39})", R"({"Max":-3.5e38})", R"({"Min":1e300})"})
        EXPECT_THROW(JsonUtility::FromJson<FloatRange>(bad), engine::ArgumentError) << bad;
    const std::string written = JsonUtility::ToJson(Box::FromValue(FloatRange(FLT_MAX, -FLT_MAX)));
    EXPECT_EQ(JsonUtility::ToJson(Box::FromValue(JsonUtility::FromJson<FloatRange>(written))), written);
}

TEST(JsonUtility, CallsTheSerializationCallbacksAroundReadsAndWrites) {
    auto tracked = std::make_shared<Tracked>();
    tracked->Values = {1, 2, 3};
    // The callback runs before the fields are collected, which is why its count of 1 is already in
    // the text.
    EXPECT_EQ(JsonUtility::ToJson(Box(tracked)), R"({"Values":[1,2,3],"Before":1})");
    // The sum in the text is 100, but the callback after reading works it out again as 4 + 5 = 9.
    auto copy = JsonUtility::FromJson<std::shared_ptr<Tracked>>(R"({"Values":[4,5],"Sum":100})");
    EXPECT_EQ(copy->Sum, 9);
}

TEST(JsonUtility, EngineObjectReferencesAreWrittenByInstanceId) {
    auto crate = std::make_shared<Crate>();
    auto other = std::make_shared<Crate>();
    crate->Target = engine::Ref<engine::Object>(other);
    // The empty second reference keeps its place in the list and is written with id 0.
    crate->Others = {engine::Ref<Crate>(other), {}};
    const std::string id = std::to_string(other->GetInstanceID());
    EXPECT_EQ(JsonUtility::ToJson(Box(engine::Ref<Crate>(crate))),
              R"({"Count":2,"Target":{"instanceID":)" + id + R"(},"Others":[{"instanceID":)" + id +
                  R"(},{"instanceID":0}]})");

    // Being static, it can be used by the resolver without a capture. Being weak, it does not keep
    // the crate alive after the test.
    static std::weak_ptr<Crate> resolvable;
    resolvable = other;
    JsonUtility::SetObjectResolver([](int32_t instanceId) -> engine::Ref<engine::Object> {
        auto live = resolvable.lock();
        return live && live->GetInstanceID() == instanceId ? engine::Ref<engine::Object>(live) : nullptr;
    });
    auto fresh = std::make_shared<Crate>();
    JsonUtility::FromJsonOverwrite(R"({"Count":5,"Target":{"instanceID":)" + id + "}}", Box(engine::Ref<Crate>(fresh)));
    // Removed before the checks, so the resolver does not stay installed for later tests.
    JsonUtility::SetObjectResolver(nullptr);
    EXPECT_EQ(fresh->Count, 5);
    EXPECT_EQ(fresh->Target.InstanceId(), other->GetInstanceID());
    // An engine object can be filled from JSON, as above, but not created from it.
    EXPECT_THROW(JsonUtility::FromJson("{}", engine::TypeInfo::Of<Crate>()), engine::ArgumentError);
}

} // namespace

namespace {

TEST(JsonUtility, AClassHoldingItsOwnClassIsWrittenSevenLevelsDeepWithOneWarning) {
    // Lines logged by earlier tests would otherwise be included in the count below.
    engine::Console::Clear();
    std::string expected = R"({"Value":0})";
    // Built from the inside out: the innermost object has no Next member, and seven wraps around
    // it make eight objects in total.
    for (int level = 0; level < 7; ++level) expected = R"({"Value":0,"Next":)" + expected + "}";
    EXPECT_EQ(JsonUtility::ToJson(Box(std::make_shared<Chain>())), expected);
    size_t warnings = 0;
    for (const auto& line : engine::Console::Lines())
        warnings += line.type == engine::LogType::Warning && line.message.find("depth limit 7") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
    engine::Console::Clear();
}

TEST(JsonUtility, ReadingRefusesClassesNestedPastTheWritersLimit) {
    // Gives one object more than the number of levels: one level yields
    // {"Value":0,"Next":{"Value":1}}. The 1 marks the innermost object.
    const auto nested = [](int levels) {
        std::string text;
        for (int level = 0; level < levels; ++level) text += R"({"Value":0,"Next":)";
        return text + R"({"Value":1})" + std::string(levels, '}');
    };
    EXPECT_EQ(JsonUtility::FromJson<std::shared_ptr<Chain>>(nested(7))->Next->Next->Next->Next->Next->Next->Next->Value, 1);
    // 8 is the first depth past the limit. 10000 shows that reading stops at the limit, since a
    // reader that first recursed to the bottom could exhaust the stack.
    for (int levels : {8, 10000})
        EXPECT_THROW(JsonUtility::FromJson<std::shared_ptr<Chain>>(nested(levels)), engine::ArgumentError) << levels;
}

} // namespace
