/*
 * Checks how accessor pairs are stored, replaced and looked up by target type, value type and
 * name, and how default registration treats entries that exist already. Tests register getters and
 * setters on small targets, build a tween and call Prepare, which attaches the pair found at that
 * moment. The registries are static and shared by the tests of a process, so tests use distinct
 * names or put back what they changed. The case that needs untouched registries runs in a child
 * process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "tests/tween/support/ConsoleFixture.h"
#include "tests/tween/support/TweenTargets.h"
#include "tween/math/LinearMath.h"
#include "tween/math/ValueMathRegistry.h"
#include "tween/property/PropertyRegistry.h"

namespace skarvel {
namespace {

using engine::LogType;
using testing_targets::Dial;
using testing_targets::Lamp;
using testing_targets::MakeTween;
using testing_targets::WideDial;

// The scale marks which registration did the writing: for the value 2, a scale of 1 leaves 2 in
// the dial and a scale of 10 leaves 20.
ValueSetter<Dial, float> DialSetter(float scale) {
    return ValueSetter<Dial, float>::FromFunction([scale](Dial& d, const float& v) { d.level = v * scale; });
}
ValueGetter<Dial, float> DialGetter() {
    return ValueGetter<Dial, float>::FromFunction([](Dial& d) { return d.level; });
}

class PropertyRegistryTest : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        root = std::make_shared<TweenSettings>();
        // Parent settings of the tweens built here. Level 2 keeps informational lines out of the
        // log and still lets errors through.
        root->SetLogLevel(2);
    }
    // T is deduced from the pointer's static type, and that type becomes part of the lookup key.
    // Passing a WideDial pointer therefore asks for a WideDial entry.
    template <class T>
    std::shared_ptr<PropertyTween<T, float>> LevelTween(const std::shared_ptr<T>& dial, const std::string& name) {
        return MakeTween<T, float>(TweenMode::FromTo, engine::Ref<T>(dial), name, 1.0f, 0, 1, 0, root);
    }
    std::shared_ptr<TweenSettings> root;
};

TEST_F(PropertyRegistryTest, ReRegistrationReplacesEvenAfterALookup) {
    auto dial = std::make_shared<Dial>();
    PropertyRegistry::Register<Dial, float>("swap", DialGetter(), DialSetter(1.0f));
    auto first = LevelTween(dial, "swap");
    ASSERT_TRUE(first->Prepare(false));
    first->SetValue(2.0f);
    EXPECT_FLOAT_EQ(dial->level, 2.0f);

    PropertyRegistry::Register<Dial, float>("swap", DialGetter(), DialSetter(10.0f));
    auto second = LevelTween(dial, "swap");
    // The lookup happens here and not when the tween is created, so the new pair must be
    // registered before this call.
    ASSERT_TRUE(second->Prepare(false));
    second->SetValue(2.0f);
    EXPECT_FLOAT_EQ(dial->level, 20.0f);
    // The first tween keeps the pair it attached.
    first->SetValue(3.0f);
    // The old scale of 1 gives 3; the new pair would have given 30.
    EXPECT_FLOAT_EQ(dial->level, 3.0f);
}

TEST_F(PropertyRegistryTest, APairWithANullCallableIsNotUsed) {
    PropertyRegistry::Register<Dial, float>("readOnly", DialGetter(), {});
    auto tween = LevelTween(std::make_shared<Dial>(), "readOnly");
    // The setter is empty, so the whole pair is passed over: even the usable getter stays
    // unattached.
    EXPECT_FALSE(PropertyRegistry::TryAttach(tween.get(), true));
    EXPECT_FALSE(tween->GetterAccessor());
    EXPECT_FALSE(tween->SetterAccessor());
    EXPECT_FALSE((PropertyRegistry::TryAttach<Dial, float>(nullptr, true)));
    // TryGet still hands out the incomplete pair, so a caller has to test both halves. An unknown
    // name gives a pair with an empty getter.
    EXPECT_TRUE((PropertyRegistry::TryGet<Dial, float>("readOnly").getter));
    EXPECT_FALSE((PropertyRegistry::TryGet<Dial, float>("never registered").getter));
}

TEST_F(PropertyRegistryTest, KeysUseTheDeclaredTypeArguments) {
    PropertyRegistry::Register<Dial, float>("level", DialGetter(), DialSetter(1.0f));
    auto wide = std::make_shared<WideDial>();
    auto tween = LevelTween(wide, "level");
    // "level" is registered for Dial, but the tween asks for WideDial and no fallback to the other
    // entry takes place.
    EXPECT_FALSE(tween->Prepare(false));
    auto errors = Lines(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("lacks an accessor"), std::string::npos) << errors[0];

    // The same text under another value type or target type is another entry.
    EXPECT_FALSE((PropertyRegistry::TryGet<Dial, double>("level").getter));
    EXPECT_NE((PropertyRegistry::MakeKey<Dial, float>("level")), (PropertyRegistry::MakeKey<WideDial, float>("level")));
    const std::string key = PropertyRegistry::MakeKey<Dial, float>("level");
    EXPECT_NE(key.find("Dial"), std::string::npos);
    EXPECT_NE(key.find("System.Single"), std::string::npos);
    // The name stands at the very end of the key, after the type names. Cutting off its 5
    // characters leaves the same text as the key of an empty name.
    EXPECT_EQ(key.substr(key.size() - 5), "level");
    EXPECT_EQ((PropertyRegistry::MakeKey<Dial, float>("")), key.substr(0, key.size() - 5));
}

TEST_F(PropertyRegistryTest, OneNameResolvesSeparatelyPerTargetType) {
    PropertyRegistry::Register<Dial, float>("shade", DialGetter(), DialSetter(1.0f));
    PropertyRegistry::Register<Lamp, float>(
        "shade", ValueGetter<Lamp, float>::FromFunction([](Lamp& l) { return l.brightness; }),
        ValueSetter<Lamp, float>::FromFunction([](Lamp& l, const float& v) { l.brightness = -v; }));
    auto dial = std::make_shared<Dial>();
    auto lamp = std::make_shared<Lamp>();
    auto dialTween = LevelTween(dial, "shade");
    auto lampTween = MakeTween<Lamp, float>(TweenMode::FromTo, lamp, "shade", 1.0f, 0, 1, 0, root);
    ASSERT_TRUE(dialTween->Prepare(false));
    ASSERT_TRUE(lampTween->Prepare(false));
    dialTween->SetValue(4.0f);
    lampTween->SetValue(4.0f);
    EXPECT_FLOAT_EQ(dial->level, 4.0f);
    EXPECT_FLOAT_EQ(lamp->brightness, -4.0f);
}

TEST_F(PropertyRegistryTest, DefaultsRegisterOnceAndAddTheVectorAndColourMaths) {
    PropertyRegistry::RegisterDefaults();
    // The second call must change nothing, and after a deliberate replacement the third call below
    // must not bring the default back.
    PropertyRegistry::RegisterDefaults();
    EXPECT_TRUE(ValueMathRegistry::Find(engine::Type::Of<engine::Vector2>()) == Vector2Math::Instance());
    EXPECT_TRUE(ValueMathRegistry::Find(engine::Type::Of<engine::Vector3>()) == Vector3Math::Instance());
    EXPECT_TRUE(ValueMathRegistry::Find(engine::Type::Of<engine::Vector4>()) == Vector4Math::Instance());
    EXPECT_TRUE(ValueMathRegistry::Find(engine::Type::Of<engine::Color>()) == ColorMath::Instance());
    // A later registration replaces a default.
    ValueMathRegistry::Set(engine::Type::Of<engine::Vector4>(), Vector3Math::Instance());
    PropertyRegistry::RegisterDefaults();
    EXPECT_TRUE(ValueMathRegistry::Find(engine::Type::Of<engine::Vector4>()) == Vector3Math::Instance());
    // Restores the shared entry; otherwise later tests in this process would get three-component
    // math for Vector4.
    ValueMathRegistry::Set(engine::Type::Of<engine::Vector4>(), Vector4Math::Instance());
}

// Runs in a fresh process, where the defaults have not run yet.
TEST(PropertyRegistryDeathTest, DefaultsKeepWhatWasRegisteredBeforeThem) {
    // This style starts the test program again for the child, where a plain fork would inherit the
    // registries as earlier tests left them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code: 0 if the Vector3 entry set beforehand survived and
    // the Color default was still added, otherwise 1. DoubleMath serves as a recognisable object
    // and calculates nothing here.
    EXPECT_EXIT(
        {
            auto own = std::make_shared<DoubleMath>();
            ValueMathRegistry::Set(engine::Type::Of<engine::Vector3>(), own);
            PropertyRegistry::RegisterDefaults();
            const bool kept = ValueMathRegistry::Find(engine::Type::Of<engine::Vector3>()) == own;
            const bool added = ValueMathRegistry::Find(engine::Type::Of<engine::Color>()) == ColorMath::Instance();
            std::exit(kept && added ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace skarvel
