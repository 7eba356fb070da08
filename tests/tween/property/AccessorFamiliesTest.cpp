/*
 * Runs tweens whose property is reached by the registered defaults, by local-point math or by
 * reflection, and checks where the value lands or which error is logged. A test builds its
 * targets, creates a tween, may pick an accessor family with UseLocalPoint or UseReflection, and
 * then advances time. Tweens made through Tweens::To move with Step alone, while reflection tweens
 * from TweenFactory are updated by the test itself. Failures are read back through the tween's
 * state and the newest error line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "tests/tween/support/TweenRuntimeTest.h"

namespace skarvel::reflected {

// Reached by member name only.
class Gadget {
public:
    // Makes Gadget polymorphic, so the runtime class of an object held as a Gadget can be found.
    // The reflection tests declare Gadget as the target but pass a SubGadget.
    virtual ~Gadget() = default;
    float glow = 1.0f;
    int32_t count = 0;
};

// Has its own storage for a value registered as "glow", the name that the base class uses for a
// field. The two values can therefore be told apart after a write.
class SubGadget : public Gadget {
public:
    float Glow() const { return glowProperty_; }
    void set_Glow(float value) { glowProperty_ = value; }
    float charge() const { return charge_; }

private:
    // The registration block takes the address of the private charge_ and needs access to it.
    ENGINE_REGISTRATION_FRIEND
    float charge_ = 2.0f;
    float glowProperty_ = 0.0f;
};

} // namespace skarvel::reflected

// Registers "glow" twice, as a float field of Gadget and as a property of SubGadget, so a lookup
// on a SubGadget has to choose. "count" is an int32_t, which gives the tests a member that float
// tweens do not fit.
ENGINE_REGISTRATION {
    using namespace skarvel::reflected;
    engine::Registration::Class<Gadget>("tests.Gadget").Field("glow", &Gadget::glow).Field("count", &Gadget::count);
    engine::Registration::Class<SubGadget>("tests.SubGadget")
        .Base<Gadget>()
        .Field("charge_", &SubGadget::charge_, {.isPublic = false})
        .Property("glow", &SubGadget::Glow, &SubGadget::set_Glow);
}

namespace skarvel {
namespace {

using engine::LogType;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using reflected::Gadget;
using reflected::SubGadget;

class AccessorFamiliesTest : public TweenRuntimeTest {
protected:
    // Gives an empty string when nothing was logged, so a search in it finds nothing and the
    // expectation fails with a readable message.
    std::string LastError() {
        auto errors = Lines(LogType::Error);
        return errors.empty() ? std::string() : errors.back();
    }
    // Steps a tween by itself until it ends.
    template <class Tween>
    void RunToEnd(Tween& tween) {
        // Update returns false once the tween has ended; the limit of 200 keeps a tween that never
        // ends from hanging the test.
        for (int i = 0; i < 200 && tween.Update(); ++i) Step();
    }
};

TEST_F(AccessorFamiliesTest, DefaultsAreKeyedByTheDeclaredTargetType) {
    auto rect = Make("panel")->AddComponent<engine::RectTransform>();
    auto other = Make("other")->AddComponent<engine::RectTransform>();
    ASSERT_TRUE(rect && other);
    // Same object, but now declared as a Transform. That alone lets "position" be found, while the
    // tween on rect below fails with the same property name.
    Ref<Transform> asTransform = other;
    auto moved = Tweens::To(asTransform, "position", 0.1f, Vector3(1, 2, 0));
    auto anchored = Tweens::To(rect, "anchoredPosition", 0.1f, Vector2(5, 6));
    auto wrongKey = Tweens::To(rect, "position", 0.1f, Vector3(1, 2, 0));
    Step(30);
    EXPECT_EQ(moved->State(), TweenState::Stopped);
    EXPECT_EQ(other->position(), Vector3(1, 2, 0));
    EXPECT_EQ(anchored->State(), TweenState::Stopped);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(5, 6));
    EXPECT_EQ(wrongKey->State(), TweenState::Failed);
    EXPECT_NE(LastError().find("lacks an accessor"), std::string::npos) << LastError();
}

TEST_F(AccessorFamiliesTest, AnEntryRegisteredBeforeTheDefaultsIsKept) {
    // The counter tells the two setters apart: the position would end up the same with either of
    // them.
    int writes = 0;
    PropertyRegistry::Register<Transform, Vector3>(
        "position", ValueGetter<Transform, Vector3>::FromFunction([](Transform& t) { return t.position(); }),
        ValueSetter<Transform, Vector3>::FromFunction([&writes](Transform& t, const Vector3& v) {
            ++writes;
            t.set_position(v);
        }));
    PropertyRegistry::RegisterDefaults();
    auto cube = Make("cube");
    auto tween = Tweens::To(cube->transform(), "position", 0.1f, Vector3(0, 1, 0));
    Step(20);
    EXPECT_GT(writes, 0);
    EXPECT_EQ(cube->transform()->position(), Vector3(0, 1, 0));
}

TEST_F(AccessorFamiliesTest, LocalPointEndsAtTheMovingFramesCurrentPoint) {
    auto frame = Make("frame");
    auto mover = Make("mover");
    auto tween = Tweens::To(mover->transform(), "position", 0.5f, Vector3(0, 1, 0));
    tween->UseLocalPoint(frame->transform());
    for (int i = 0; i < 60 && tween->State() != TweenState::Stopped; ++i) {
        // The frame moves before the step, so the tween works with this pass's position. An end
        // point computed once at the start would miss: with the frame at x = 1 and neither turned
        // nor scaled, the local point (0, 1, 0) lies at (1, 1, 0).
        frame->transform()->set_position(Vector3(0.1f * static_cast<float>(i), 0, 0));
        Step();
    }
    ASSERT_EQ(tween->State(), TweenState::Stopped);
    EXPECT_TRUE(tween->MathAccessor() == LocalPointMath::Instance());
    EXPECT_EQ(mover->transform()->position(), frame->transform()->TransformPoint(Vector3(0, 1, 0)));
}

TEST_F(AccessorFamiliesTest, LocalPointIsRefusedForFromFloatAndADestroyedFrame) {
    auto frame = Make("frame");
    auto gone = Make("gone");
    // Taken before the object is destroyed, so the request below passes a reference to a dead
    // transform, not a null one.
    auto goneFrame = gone->transform();
    engine::Object::DestroyImmediate(gone);
    auto mover = Make("mover");
    struct Case {
        const char* label;
        std::function<void()> request;
        const char* expected;
    };
    const Case cases[] = {
        {"From", [&] { TweenFactory::From<Transform, Vector3>(mover->transform(), "position", 1.0f, Vector3())->UseLocalPoint(frame->transform()); }, "To tweens only"},
        {"float", [&] { TweenFactory::To<testing_targets::Lamp, float>(lamp, "brightness", 1.0f, 1.0f)->UseLocalPoint(frame->transform()); }, "is a Single tween"},
        {"destroyed frame", [&] { TweenFactory::To<Transform, Vector3>(mover->transform(), "position", 1.0f, Vector3())->UseLocalPoint(goneFrame); }, "missing or destroyed"},
    };
    for (const Case& c : cases) {
        // Without this, an error from the previous case could satisfy the checks.
        engine::Console::Clear();
        c.request();
        EXPECT_NE(LastError().find(c.expected), std::string::npos) << c.label << ": " << LastError();
        EXPECT_NE(LastError().find("LocalPointMath"), std::string::npos) << c.label;
    }
}

TEST_F(AccessorFamiliesTest, ReflectionReachesAPrivateFieldOfTheRuntimeClass) {
    auto gadget = std::make_shared<SubGadget>();
    // The tween is typed on Gadget, which has no "charge_", so the member must be looked up on the
    // object's own class.
    auto tween = TweenFactory::FromTo<Gadget, float>(gadget, "charge_", 0.1f, 2.0f, 6.0f);
    tween->UseReflection();
    RunToEnd(*tween);
    EXPECT_EQ(tween->State(), TweenState::Stopped) << LastError();
    EXPECT_FLOAT_EQ(gadget->charge(), 6.0f);
}

TEST_F(AccessorFamiliesTest, ReflectionPrefersAPropertyAndRefusesAnotherMemberType) {
    auto gadget = std::make_shared<SubGadget>();
    auto glow = TweenFactory::FromTo<Gadget, float>(gadget, "glow", 0.1f, 0.0f, 3.0f);
    glow->UseReflection();
    RunToEnd(*glow);
    EXPECT_FLOAT_EQ(gadget->Glow(), 3.0f);  // the subclass's property, not the base's field
    EXPECT_FLOAT_EQ(gadget->glow, 1.0f);

    // Same lookup, but the member found is an integer: the tween fails at its first update and the
    // value is not converted.
    auto count = TweenFactory::FromTo<Gadget, float>(gadget, "count", 0.1f, 0.0f, 3.0f);
    count->UseReflection();
    EXPECT_FALSE(count->Update());
    EXPECT_EQ(count->State(), TweenState::Failed);
    EXPECT_NE(LastError().find("Member of type System.Int32 cannot take System.Single values: 'count'"),
              std::string::npos)
        << LastError();

    auto missing = TweenFactory::FromTo<Gadget, float>(gadget, "nothing", 0.1f, 0.0f, 3.0f);
    missing->UseReflection();
    EXPECT_FALSE(missing->Update());
    EXPECT_NE(LastError().find("No property or field 'nothing'"), std::string::npos) << LastError();
}

} // namespace
} // namespace skarvel
