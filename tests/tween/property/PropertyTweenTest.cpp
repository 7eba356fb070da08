/*
 * Tests a single property tween without the frame loop: how it fills its getter, setter and math
 * slots, completes its from, to and by values, and turns errors into a failed state. Prepare
 * checks the duration, then finds and checks the accessors; with true it also captures the values
 * and writes the start value. CaptureValues reads the target at most once, and Update or SetValue
 * then write through the setter slot. The small accessor classes replace one slot at a time, so a
 * test can see which of them was used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/lang/Exceptions.h"
#include "tests/tween/support/ConsoleFixture.h"
#include "tests/tween/support/TweenTargets.h"
#include "tween/math/LinearMath.h"
#include "tween/property/PropertyRegistry.h"

namespace skarvel {
namespace {

using engine::LogType;
using testing_targets::Lamp;
using testing_targets::MakeTween;
using LampTween = PropertyTween<Lamp, float>;

// Marks a tween without a duration of its own; the parent settings may then supply one.
constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

// An explicit setter that remembers what it was asked to write.
class RecordingSetter final : public IAccessorCheck, public IPropertySetter<Lamp, float> {
public:
    std::optional<std::string> Check(ITweenItem&, AccessorRole, engine::Box&) override { return std::nullopt; }
    // Keeps the value and leaves the lamp alone, so an unchanged lamp->writes proves that the
    // registered setter was not used.
    void Set(Lamp&, const std::string&, const float& value, engine::Box&) override { last = value; }
    // A value no test writes, so it means that Set has not been called.
    float last = -1.0f;
};

// A getter whose check refuses.
class RefusingGetter final : public IAccessorCheck, public IPropertyGetter<Lamp, float> {
public:
    // Returning a text refuses the tween and becomes part of the error; the other accessors here
    // return nullopt to accept.
    std::optional<std::string> Check(ITweenItem& item, AccessorRole, engine::Box&) override {
        return "lamp is not wired for " + item.PropertyName();
    }
    float Get(Lamp&, const std::string&, engine::Box&) override { return 0.0f; }
};

// A getter that keeps what its check found in the slot state and reads it back.
class StatefulGetter final : public IAccessorCheck, public IPropertyGetter<Lamp, float> {
public:
    std::optional<std::string> Check(ITweenItem&, AccessorRole role, engine::Box& state) override {
        // The state belongs to the slot being checked, so it is filled for the getter role only.
        if (role == AccessorRole::Getter) state = engine::Box(9.0f);
        return std::nullopt;
    }
    // Relies on Check having run first, as that is where the float is put into the box.
    float Get(Lamp&, const std::string&, engine::Box& state) override { return state.As<float>(); }
};

// Arithmetic that always lands on one value.
class ConstantMath final : public IAccessorCheck, public IValueMath<float> {
public:
    std::optional<std::string> Check(ITweenItem&, AccessorRole, engine::Box&) override { return std::nullopt; }
    float Difference(const float& from, const float& to, engine::Box&) override { return to - from; }
    float Add(const float& value, const float& delta, engine::Box&) override { return value + delta; }
    // Ignores the range and the progress, so a written 7 can only have come from this math object.
    float Interpolate(const float&, const float&, const float&, engine::Box&, float) override { return 7.0f; }
};

class PropertyTweenTest : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        // The lamp's accessors have to be registered before a test calls Prepare, which looks them
        // up.
        testing_targets::RegisterLampProperties();
        root = std::make_shared<TweenSettings>();
        root->SetLogLevel(2);
        lamp = std::make_shared<Lamp>();
        // The value that To and By tweens pick up as their start, and From tweens as their end.
        lamp->brightness = 2.0f;
    }

    // The duration comes last here, whereas MakeTween takes it before the values.
    std::shared_ptr<LampTween> Brightness(TweenMode mode, float from, float to, float by, float duration = 1.0f) {
        return MakeTween<Lamp, float>(mode, lamp, "brightness", duration, from, to, by, root);
    }
    std::string LastError() {
        auto errors = Lines(LogType::Error);
        return errors.empty() ? std::string() : errors.back();
    }

    std::shared_ptr<TweenSettings> root;
    std::shared_ptr<Lamp> lamp;
};

TEST_F(PropertyTweenTest, PrepareFillsAllSlotsFromTheRegistriesAndReportsThem) {
    auto tween = Brightness(TweenMode::To, 0, 5, 0);
    // Lowers the threshold set on the parent, so the informational line about the filled slots is
    // logged.
    tween->SetLogLevel(1);
    ASSERT_TRUE(tween->Prepare(false));
    EXPECT_TRUE(tween->IsPrepared());
    // One registered object serves as both getter and setter.
    EXPECT_TRUE(tween->GetterAccessor() == tween->SetterAccessor());
    EXPECT_TRUE(tween->MathAccessor() == FloatMath::Instance());
    auto infos = Lines(LogType::Log);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_NE(infos[0].find("RegisteredAccessor"), std::string::npos) << infos[0];
    EXPECT_NE(infos[0].find("LinearMath<float>"), std::string::npos) << infos[0];
    // Not applied yet: nothing was read or written.
    EXPECT_FALSE(tween->ValuesCaptured());
    EXPECT_EQ(lamp->writes, 0);
}

TEST_F(PropertyTweenTest, PrepareFailsInOrder) {
    struct Case {
        const char* label;
        float duration;
        const char* name;
        bool refusingGetter;
        const char* expected;
    };
    // The first rows also carry the later faults, so the message shows which check comes first.
    // "zero duration", for instance, has an unknown name and a refusing getter as well, yet only
    // the duration is reported.
    const Case cases[] = {
        {"no duration", kUnset, "unknown", true, "has no duration"},
        {"zero duration", 0.0f, "unknown", true, "has a duration of 0"},
        {"missing accessor", 1.0f, "unknown", false, "lacks an accessor"},
        {"failed check", 1.0f, "brightness", true, "lamp is not wired for brightness"},
    };
    for (const Case& c : cases) {
        engine::Console::Clear();
        auto tween = MakeTween<Lamp, float>(TweenMode::To, lamp, c.name, c.duration, 0, 1, 0, root);
        if (c.refusingGetter) {
            ASSERT_TRUE(tween->SetAccessor(std::make_shared<RefusingGetter>(), false, {}));
        }
        std::string failure;
        tween->OnFailed(TweenEventHandler::FromFunction(
            [&](ITween&, const TweenEventArgs& e) { failure = e.Data.ToString(); }));

        // With true, a successful call would write the start value; the write count below shows
        // that a failed one does not get that far.
        EXPECT_FALSE(tween->Prepare(true)) << c.label;
        EXPECT_EQ(tween->State(), TweenState::Failed) << c.label;
        EXPECT_NE(LastError().find(c.expected), std::string::npos) << c.label << ": " << LastError();
        // The failure event carries the same text that the tween stores.
        EXPECT_EQ(failure, *tween->FailureMessage()) << c.label;
        EXPECT_FALSE(tween->IsPrepared()) << c.label;
        EXPECT_EQ(lamp->writes, 0) << c.label;
    }
}

TEST_F(PropertyTweenTest, DurationIsCheckedBeforeAnyAccessorIsLookedAt) {
    auto tween = Brightness(TweenMode::To, 0, 1, 0, kUnset);
    EXPECT_FALSE(tween->Prepare(false));
    // Both slots are still empty, so the failure came before any lookup.
    EXPECT_FALSE(tween->GetterAccessor());
    EXPECT_FALSE(tween->MathAccessor());
    // A duration on the parent is enough.
    auto inherited = Brightness(TweenMode::To, 0, 1, 0, kUnset);
    // Set only after the first tween has failed, because both tweens share this parent. The second
    // was created earlier and still sees the new duration, so it is read at Prepare.
    root->SetDuration(2.0f);
    EXPECT_TRUE(inherited->Prepare(false));
}

TEST_F(PropertyTweenTest, MissingAccessorMessageNamesWhatIsThere) {
    auto tween = MakeTween<Lamp, float>(TweenMode::To, lamp, "glow", 1.0f, 0, 1, 0, root);
    EXPECT_FALSE(tween->Prepare(false));
    const std::string error = LastError();
    EXPECT_NE(error.find("'glow'"), std::string::npos) << error;
    EXPECT_NE(error.find("System.Single"), std::string::npos) << error;
    EXPECT_NE(error.find("LinearMath<float>"), std::string::npos) << error;  // the math slot was filled
}

TEST_F(PropertyTweenTest, ExplicitOffersKeepTheirSlotAndTwoOfThemConflict) {
    auto tween = Brightness(TweenMode::FromTo, 1, 3, 0);
    auto explicitSetter = std::make_shared<RecordingSetter>();
    ASSERT_TRUE(tween->SetAccessor(explicitSetter, false, {}));
    ASSERT_TRUE(tween->Prepare(true));
    EXPECT_TRUE(tween->SetterAccessor() == explicitSetter);
    EXPECT_TRUE(tween->GetterAccessor() != nullptr);
    // Prepare found a setter already in place and filled just the remaining slots from the
    // registries.
    EXPECT_FLOAT_EQ(explicitSetter->last, 1.0f);  // the start value went through the explicit setter
    EXPECT_EQ(lamp->writes, 0);

    // A second explicit setter is a contradiction and fails the tween, even after it has been
    // prepared.
    EXPECT_FALSE(tween->SetAccessor(std::make_shared<RecordingSetter>(), false, {}));
    EXPECT_EQ(tween->State(), TweenState::Failed);
    EXPECT_NE(LastError().find("Two explicit setters"), std::string::npos) << LastError();
    EXPECT_NE(LastError().find("RecordingSetter"), std::string::npos) << LastError();
    // An empty offer is refused, also when it is marked as automatic.
    EXPECT_FALSE(tween->SetAccessor(nullptr, true, {}));
}

TEST_F(PropertyTweenTest, AutomaticOffersReplaceEachOtherAndGiveWayToExplicitOnes) {
    auto tween = Brightness(TweenMode::To, 0, 1, 0);
    auto first = std::make_shared<RecordingSetter>();
    auto second = std::make_shared<RecordingSetter>();
    EXPECT_TRUE(tween->SetAccessor(first, true, {}));
    EXPECT_TRUE(tween->SetAccessor(second, true, {}));
    EXPECT_TRUE(tween->SetterAccessor() == second);
    auto chosen = std::make_shared<RecordingSetter>();
    EXPECT_TRUE(tween->SetAccessor(chosen, false, {}));
    // Returns true although the offer is dropped: giving way to an explicit accessor does not
    // count as an error.
    EXPECT_TRUE(tween->SetAccessor(first, true, {}));
    EXPECT_TRUE(tween->SetterAccessor() == chosen);
    EXPECT_NE(tween->State(), TweenState::Failed);

    // The first argument tells whether the present accessor is automatic, the second whether the
    // offered one is. The result is 1 to replace, 0 to keep and -1 for a conflict between two
    // explicit ones.
    EXPECT_EQ(LampTween::DecideReplacement(true, false), 1);
    EXPECT_EQ(LampTween::DecideReplacement(false, true), 0);
    EXPECT_EQ(LampTween::DecideReplacement(false, false), -1);
}

TEST_F(PropertyTweenTest, AccessorsOfferedWhilePlayingTakeOverTheNextStep) {
    auto tween = Brightness(TweenMode::FromTo, 1, 3, 0);
    ASSERT_TRUE(tween->Update());  // plays through the registered setter and the linear math
    ASSERT_EQ(tween->State(), TweenState::Playing);
    EXPECT_FLOAT_EQ(lamp->brightness, 1.0f);
    const int writes = lamp->writes;

    auto setter = std::make_shared<RecordingSetter>();
    ASSERT_TRUE(tween->SetAccessor(setter, false, {}));
    ASSERT_TRUE(tween->SetAccessor(std::make_shared<ConstantMath>(), false, {}));
    ASSERT_TRUE(tween->Update());
    // The 7 proves both changes at once: the new math produced it and the new setter received it.
    EXPECT_FLOAT_EQ(setter->last, 7.0f);
    EXPECT_EQ(lamp->writes, writes);
}

TEST_F(PropertyTweenTest, CheckMayFillTheSlotStateThatLaterCallsSee) {
    auto tween = Brightness(TweenMode::To, 0, 1, 0);
    tween->SetAccessor(std::make_shared<StatefulGetter>(), false, {});
    ASSERT_TRUE(tween->Prepare(true));
    // The lamp itself reads 2, so the 9 has come through the state that Check filled.
    EXPECT_FLOAT_EQ(tween->From(), 9.0f);
}

TEST_F(PropertyTweenTest, ValuesAreCompletedByMode) {
    struct Case {
        TweenMode mode;
        float from, to, by;
        float wantFrom, wantTo, wantBy;
    };
    // The lamp reads 2.
    const Case cases[] = {
        {TweenMode::To, 0, 5, 0, 2, 5, 3},
        {TweenMode::From, 7, 0, 0, 7, 2, -5},
        {TweenMode::FromTo, 1, 4, 0, 1, 4, 3},
        {TweenMode::By, 0, 0, 3, 2, 5, 3},
    };
    for (const Case& c : cases) {
        auto tween = Brightness(c.mode, c.from, c.to, c.by);
        // Passing false writes nothing, so the lamp still reads 2 for the next case.
        ASSERT_TRUE(tween->Prepare(false));
        tween->CaptureValues();
        EXPECT_TRUE(tween->ValuesCaptured());
        EXPECT_FLOAT_EQ(tween->From(), c.wantFrom) << static_cast<int>(c.mode);
        EXPECT_FLOAT_EQ(tween->To(), c.wantTo) << static_cast<int>(c.mode);
        EXPECT_FLOAT_EQ(tween->By(), c.wantBy) << static_cast<int>(c.mode);
        EXPECT_FLOAT_EQ(tween->Evaluate(1.0f), c.wantTo);
    }
    // FromTo reads nothing, even when reading would fail.
    lamp->failReads = true;
    auto fromTo = Brightness(TweenMode::FromTo, 1, 4, 0);
    ASSERT_TRUE(fromTo->Prepare(true));
    // The start value 1 was written, which also sets what the next tween will read.
    EXPECT_FLOAT_EQ(lamp->brightness, 1.0f);

    // Captured once: a later change of the property is not read again.
    lamp->failReads = false;
    auto to = Brightness(TweenMode::To, 0, 10, 0);
    ASSERT_TRUE(to->Prepare(true));
    lamp->brightness = 6.0f;
    // A repeated call keeps the captured start of 1 and ignores the 6.
    to->CaptureValues();
    EXPECT_FLOAT_EQ(to->From(), 1.0f);
}

TEST_F(PropertyTweenTest, AccessorExceptionsFailTheTweenAndNeverEscape) {
    lamp->failReads = true;
    auto reading = Brightness(TweenMode::To, 0, 5, 0);
    // Succeeds although reading is broken, because the getter is not called until the values are
    // captured.
    ASSERT_TRUE(reading->Prepare(false));
    EXPECT_NO_THROW(reading->CaptureValues());
    EXPECT_EQ(reading->State(), TweenState::Failed);
    EXPECT_NE(LastError().find("bulb unreadable"), std::string::npos) << LastError();
    // The values were completed with the default read.
    EXPECT_TRUE(reading->ValuesCaptured());
    // The failed read counts as 0, so the delta is 5 - 0 = 5. The tween has failed but its values
    // are still consistent.
    EXPECT_FLOAT_EQ(reading->By(), 5.0f);

    lamp->failReads = false;
    lamp->failWrites = true;
    auto writing = Brightness(TweenMode::To, 0, 5, 0);
    EXPECT_FALSE(writing->Prepare(true));  // the start value could not be written
    EXPECT_EQ(writing->State(), TweenState::Failed);
    EXPECT_NE(LastError().find("bulb stuck"), std::string::npos) << LastError();

    // A null target is an accessor failure too.
    auto orphan = MakeTween<Lamp, float>(TweenMode::To, nullptr, "brightness", 1.0f, 0, 1, 0, root);
    // Preparing does not touch the target, so the missing lamp goes unnoticed until the first
    // access.
    ASSERT_TRUE(orphan->Prepare(false));
    EXPECT_NO_THROW(orphan->SetValue(1.0f));
    EXPECT_EQ(orphan->State(), TweenState::Failed);
}

TEST_F(PropertyTweenTest, EngineObjectTargetsFailOnceDestroyed) {
    using testing_targets::Dial;
    PropertyRegistry::Register<Dial, float>(
        "level", ValueGetter<Dial, float>::FromFunction([](Dial& d) { return d.level; }),
        ValueSetter<Dial, float>::FromFunction([](Dial& d, const float& v) { d.level = v; }));
    auto dial = std::make_shared<Dial>();
    auto tween = MakeTween<Dial, float>(TweenMode::To, engine::Ref<Dial>(dial), "level", 1.0f, 0, 4, 0, root);
    ASSERT_TRUE(tween->Prepare(true));
    // Halfway from 0 to 4.
    tween->SetValue(tween->Evaluate(0.5f));
    EXPECT_FLOAT_EQ(dial->level, 2.0f);
    EXPECT_EQ(tween->TargetObject().ToString(), "dial (Dial)");

    tween->Play();
    // Marks the dial as destroyed while the shared pointer still keeps its memory, so the test can
    // read the level afterwards.
    engine::ObjectLife::SetState(*dial, engine::Object::LifeState::Dead);
    EXPECT_FALSE(tween->Update());
    EXPECT_EQ(tween->State(), TweenState::Failed);
    // The value from before the destruction: the failed update wrote nothing.
    EXPECT_FLOAT_EQ(dial->level, 2.0f);
}

TEST_F(PropertyTweenTest, GetKeySplitsOnceAndCachesTheKey) {
    auto keyed = MakeTween<Lamp, float>(TweenMode::To, lamp, "_Glow:Float", 1.0f, 0, 1, 0, root);
    // The first call cuts the name at the colon, so the order matters: PropertyName is short only
    // after GetKey has run.
    EXPECT_EQ(keyed->GetKey(), "Float");
    EXPECT_EQ(keyed->PropertyName(), "_Glow");
    keyed->set_PropertyName("_Other:Color");
    // The key is already cached, so the new name is neither split nor shortened.
    EXPECT_EQ(keyed->GetKey(), "Float");
    EXPECT_EQ(keyed->PropertyName(), "_Other:Color");

    auto plain = MakeTween<Lamp, float>(TweenMode::To, lamp, "brightness", 1.0f, 0, 1, 0, root);
    // Without a colon the key is empty and the name stays whole.
    EXPECT_EQ(plain->GetKey(), "");
    EXPECT_EQ(plain->PropertyName(), "brightness");
}

TEST_F(PropertyTweenTest, ReportErrorFailsOnceWithTheAccessorsMessage) {
    auto tween = Brightness(TweenMode::To, 0, 1, 0);
    const engine::Box args[] = {engine::Box(7)};
    // The numbered placeholder is filled from the arguments: {0} becomes 7.
    tween->ReportError(engine::Box("LampOption"), "socket {0} is empty", args);
    EXPECT_EQ(tween->State(), TweenState::Failed);
    EXPECT_NE(LastError().find("LampOption"), std::string::npos);
    EXPECT_NE(LastError().find("socket 7 is empty"), std::string::npos) << LastError();
    const auto first = tween->FailureMessage();

    // The tween has failed already, so this is ignored: no second line is logged and the first
    // message stays. The unfinished placeholder and the empty arguments do no harm.
    tween->ReportError(engine::Box("Other"), "second {0", {});
    EXPECT_EQ(Lines(LogType::Error).size(), 1u);
    EXPECT_EQ(tween->FailureMessage(), first);
}

TEST_F(PropertyTweenTest, TargetConversionAndInitAndReset) {
    auto tween = Brightness(TweenMode::To, 0, 1, 0);
    auto other = std::make_shared<Lamp>();
    tween->Control().set_TargetObject(engine::Box(other));
    EXPECT_EQ(tween->Target(), other);
    // The box holds a pointer to another type, which cannot become the tween's target.
    EXPECT_THROW(tween->Control().set_TargetObject(engine::Box(std::make_shared<std::string>("no lamp"))),
                 engine::InvalidCastError);
    // A tween that is in use cannot be initialised again; Reset has to come first, as shown below.
    EXPECT_THROW(tween->Init(TweenMode::To, lamp, "brightness", 1, 0, 1, 0, root), engine::InvalidOperationError);

    ASSERT_TRUE(tween->Prepare(true));
    // Clears the state, slots, target and parent, so nothing of the former use reaches the next
    // one.
    tween->Reset();
    EXPECT_EQ(tween->State(), TweenState::None);
    EXPECT_FALSE(tween->IsPrepared());
    EXPECT_FALSE(tween->ValuesCaptured());
    EXPECT_FALSE(tween->GetterAccessor());
    EXPECT_FALSE(tween->Target());
    EXPECT_FALSE(tween->Parent());
    EXPECT_NO_THROW(tween->Init(TweenMode::By, lamp, "brightness", 1, 0, 0, 1, root));
    // These come from the template arguments and not from the target object.
    EXPECT_EQ(tween->TargetType(), engine::Type::Of<Lamp>());
    EXPECT_EQ(tween->ValueType(), engine::Type::Of<float>());
}

} // namespace
} // namespace skarvel
