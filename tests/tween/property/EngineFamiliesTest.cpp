/*
 * Tweens colours, shader properties and transforms of bodies through the running tween system and
 * checks the engine objects afterwards. Each test creates its tween, may route it with
 * UseMaterialProperty or UseKinematicBody, and steps frames until it stops or fails. Requests that
 * do not fit fail at the call, whereas an unknown shader property is checked after running. For
 * physics bodies the tests also check when a write becomes visible, since a move may wait for the
 * next physics step.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Graphic.h"
#include "tests/tween/support/TweenRuntimeTest.h"

namespace skarvel {
namespace {

using engine::Color;
using engine::LogType;
using engine::Material;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

// The smallest concrete graphic.
class Swatch : public engine::Graphic {
public:
    Swatch() = default;
};

class EngineFamiliesTest : public TweenRuntimeTest {
protected:
    // The base fixture is set up first; the tween system is then configured and its pool removed
    // before a test creates a tween.
    void SetUp() override {
        TweenRuntimeTest::SetUp();
        Tweens::Configure();
        Tweens::set_Pool(nullptr);  // finished tweens stay as they ended, for inspection
        material = Material::Create(engine::Shader::Find("Standard"));
    }
    std::string LastError() {
        auto errors = Lines(LogType::Error);
        return errors.empty() ? std::string() : errors.back();
    }
    // Only watches the state, because Step drives these tweens. Failed ends the loop too, so tests
    // that expect a failure can use it; after 120 steps it gives up and leaves the verdict to the
    // caller's checks.
    template <class Tween>
    void RunToEnd(const Tween& tween) {
        for (int i = 0; i < 120 && tween->State() != TweenState::Stopped && tween->State() != TweenState::Failed; ++i)
            Step();
    }

    Ref<Material> material;
};

TEST_F(EngineFamiliesTest, GraphicAndMaterialColoursAreSeparateDefaults) {
    // Held as a Graphic because default accessors are keyed by the declared type, not by Swatch.
    Ref<engine::Graphic> graphic = Make("label")->AddComponent<Swatch>();
    ASSERT_TRUE(graphic);
    auto ofGraphic = Tweens::To(graphic, "color", 0.1f, Color(1, 0, 0, 1));
    auto ofMaterial = Tweens::To(material, "color", 0.1f, Color(0, 0, 1, 1));
    RunToEnd(ofMaterial);
    // Both tweens advance in the same steps, so this one has normally ended already and the call
    // returns at once.
    RunToEnd(ofGraphic);
    EXPECT_EQ(graphic->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(material->color(), Color(0, 0, 1, 1));
}

TEST_F(EngineFamiliesTest, ShaderPropertiesByValueTypeOrKey) {
    // The value type picks the kind of shader property: a Color drives a colour, and a Vector2
    // without a key drives the texture offset. The suffix ":texturescale" selects the scale
    // instead.
    auto colour = Tweens::To(material, "_EmissionColor", 0.1f, Color(0, 1, 0, 1));
    colour->UseMaterialProperty();
    auto offset = Tweens::To(material, "_MainTex", 0.1f, Vector2(0.5f, 0.25f));
    offset->SetConflictFlags(-1).UseMaterialProperty();
    auto tiling = Tweens::To(material, "_MainTex:texturescale", 0.1f, Vector2(2, 3));
    tiling->SetConflictFlags(-1).UseMaterialProperty();  // both are "_MainTex": no claims
    RunToEnd(colour);
    // The offset tween needs no wait of its own: it has the same duration as the tiling tween and
    // was created before it.
    RunToEnd(tiling);
    EXPECT_EQ(material->GetColor("_EmissionColor"), Color(0, 1, 0, 1));
    EXPECT_EQ(material->GetTextureOffset("_MainTex"), Vector2(0.5f, 0.25f));
    EXPECT_EQ(material->GetTextureScale("_MainTex"), Vector2(2, 3));
    // The key after the colon has been cut off, leaving the bare shader property name.
    EXPECT_EQ(tiling->PropertyName(), "_MainTex");

    auto missing = Tweens::To(material, "_Nothing", 0.1f, Color(0, 1, 0, 1));
    missing->UseMaterialProperty();
    RunToEnd(missing);
    EXPECT_EQ(missing->State(), TweenState::Failed);
    EXPECT_NE(LastError().find("has no property '_Nothing'"), std::string::npos) << LastError();
}

TEST_F(EngineFamiliesTest, MaterialRequestsThatDoNotFitAreRefused) {
    struct Case {
        const char* property;
        const char* warning;  // null: refused without a warning
    };
    // All four are float tweens. The first names a real kind that a float cannot drive, the next
    // two name no usable kind, and the last has no key and lacks the leading underscore.
    for (const Case& c : {Case{"_Glossiness:Color", "cannot drive a material property of kind"},
                          Case{"_Glossiness:Shiny", "is not a material property kind"},
                          Case{"_Glossiness:None", "is not a material property kind"}, Case{"Glossiness", nullptr}}) {
        engine::Console::Clear();
        auto tween = Tweens::To(material, c.property, 0.1f, 1.0f);
        tween->SetLogLevel(2).UseMaterialProperty();
        // No frame has been stepped, so the refusal comes from UseMaterialProperty itself.
        EXPECT_EQ(tween->State(), TweenState::Failed) << c.property;
        const auto warnings = Lines(LogType::Warning);
        if (c.warning) {
            // Must be an assertion that ends the test, as the next line reads the first element.
            ASSERT_EQ(warnings.size(), 1u) << c.property;
            EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        } else {
            EXPECT_TRUE(warnings.empty()) << c.property;
        }
    }
}

TEST_F(EngineFamiliesTest, KinematicBodiesMoveThroughThePhysicsStep) {
    auto crate = Make("crate");
    crate->AddComponent<engine::BoxCollider>();
    auto body = crate->AddComponent<engine::Rigidbody>();
    body->set_isKinematic(true);
    auto tween = Tweens::To(crate->transform(), "position", 0.2f, Vector3(2, 0, 0));
    tween->UseKinematicBody();
    RunToEnd(tween);
    ASSERT_EQ(tween->State(), TweenState::Stopped) << LastError();
    EXPECT_NE(crate->transform()->position(), Vector3(2, 0, 0));  // the last move waits for the step
    // Lets the pending move reach the transform. The comparison then allows a small distance,
    // because the position has passed through the physics engine.
    Step(2);
    EXPECT_LT((crate->transform()->position() - Vector3(2, 0, 0)).magnitude(), 1e-4f);

    // A body that was not made kinematic is turned down at the call, before any step.
    auto dynamic = Make("dynamic");
    dynamic->AddComponent<engine::Rigidbody>();
    auto refused = Tweens::To(dynamic->transform(), "position", 0.2f, Vector3(2, 0, 0));
    refused->UseKinematicBody();
    EXPECT_EQ(refused->State(), TweenState::Failed);
    EXPECT_NE(LastError().find("cannot be moved through a kinematic body"), std::string::npos) << LastError();
}

TEST_F(EngineFamiliesTest, EulerAnglesTurnASimulatedBodyInThePhysicsStep) {
    auto creature = Make("creature");
    // From 91 to 269 degrees is a turn of 178, just short of a half turn.
    creature->transform()->set_eulerAngles(Vector3(0, 91, 0));
    creature->AddComponent<engine::BoxCollider>();
    auto body = creature->AddComponent<engine::Rigidbody>();
    body->set_useGravity(false);
    body->set_constraints(engine::RigidbodyConstraints::FreezeRotation);
    auto turn = Tweens::To(creature->transform(), "eulerAngles", 0.3f, Vector3(0, 269, 0));
    Step();
    EXPECT_NEAR(creature->transform()->eulerAngles().y, 91.0f, 1e-3f) << "the body turns at the next step";
    RunToEnd(turn);
    ASSERT_EQ(turn->State(), TweenState::Stopped) << LastError();
    Step(2);
    EXPECT_NEAR(creature->transform()->eulerAngles().y, 269.0f, 0.01f) << "frozen rotations notwithstanding";
    // The body was placed at its angle and keeps no spin that would carry it on after the tween.
    EXPECT_EQ(body->angularVelocity(), Vector3::zero());

    auto plain = Make("plain");
    auto direct = Tweens::To(plain->transform(), "eulerAngles", 0.3f, Vector3(0, 90, 0));
    Step();
    // At an even pace, 90 degrees in 0.3 seconds is 300 per second, so one degree is passed after
    // about 3 milliseconds.
    EXPECT_GT(plain->transform()->eulerAngles().y, 1.0f) << "a plain object turns at once";
    auto kinematic = Make("kinematic");
    kinematic->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    auto placed = Tweens::To(kinematic->transform(), "eulerAngles", 0.3f, Vector3(0, 90, 0));
    Step();
    EXPECT_GT(kinematic->transform()->eulerAngles().y, 1.0f) << "a kinematic body keeps the transform write";
}

} // namespace
} // namespace skarvel
