/*
 * Checks how a controller turns a head towards its look point, and how a lost target, the mode
 * mask and lock requests change that. The fixture nests eyes under a head and the head under an
 * actor, with the controller on the head. Tests set its fields directly or go through the
 * awareness and lock modules, step frames, and then read rotation, weight or layer.
 */
#include <gtest/gtest.h>

#include "actors/awareness/TargetAwareness.h"
#include "actors/locks/LockNames.h"
#include "actors/locks/LockRegistry.h"
#include "bodies/BodyTexts.h"
#include "bodies/look/LookController.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "tests/bodies/BodyFixture.h"
#include "tween/host/Tweens.h"

namespace skarvel::testing {
namespace {

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

// A creature facing right (+x, the side view's forward) with a head and its eyes.
class LookControllerTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        Tweens::Configure();
        actor = MakeActor("Owl");
        actor->transform()->set_rotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        head = Make("Head", actor->gameObject());
        eyes = Make("Eyes", head);
        look = head->AddComponent<LookController>();
        Step();
        locks = actor->GetModule<LockRegistry>();
    }
    /// The head's yaw relative to the body, -180..180.
    float HeadYaw() const {
        // Taking the body's rotation out leaves the head's own turn. DeltaAngle then folds the
        // Euler angle into a signed one, so 330 reads as -30.
        const Quaternion relative = Quaternion::Inverse(actor->transform()->rotation()) * head->transform()->rotation();
        return engine::Mathf::DeltaAngle(0.0f, relative.eulerAngles().y);
    }
    static std::string Key(int position) { return std::string(LockNames::At(position)); }

    Ref<ActorRoot> actor;
    Ref<engine::GameObject> head, eyes;
    Ref<LookController> look;
    std::shared_ptr<LockRegistry> locks;
};

TEST_F(LookControllerTest, APointBehindClampsTheYawAndAHeadTurnedAwaySwingsBackThroughTheFront) {
    look->LookOffset = {1.0f, 0.0f, -5.0f};  // behind, a little to the right
    look->YawCoupling = Vector3::zero();
    look->Weight = 1.0f;
    look->GainTargetRamp.TotalTime = 0.0f;
    // The look point lies about 169 degrees to the right. From -30 the shorter way there is 161
    // degrees round the back, the way through the front 199, so a plain shortest turn would fail
    // this test.
    head->transform()->set_localRotation(Quaternion::Euler(0.0f, -30.0f, 0.0f));
    float previous = HeadYaw();
    bool crossedFront = false;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        const float yaw = HeadYaw();
        // Never further round the back on the far side: it only comes back towards the front.
        if (previous < 0.0f) {
            EXPECT_GE(yaw, previous - 0.01f) << frame;
        }
        crossedFront |= previous < 0.0f && yaw >= 0.0f;
        previous = yaw;
    }
    EXPECT_TRUE(crossedFront);
    // The wanted 169 degrees are beyond the yaw limit, so the head stops at 120.
    EXPECT_NEAR(HeadYaw(), 120.0f, 0.5f);
}

TEST_F(LookControllerTest, LosingTheTargetDropsTheWeightThenRampsItBack) {
    auto awareness = actor->GetModule<TargetAwareness>();
    auto bird = Make("Bird");
    awareness->SetSecondaryTarget(bird);
    // Setting a target and clearing it at once is the loss; the weight drops to 0.1 before a frame
    // has passed.
    awareness->SetSecondaryTarget({});
    const float lost = engine::Time::time();
    EXPECT_FLOAT_EQ(look->Weight, 0.1f);
    struct Case {
        float at, weight, tolerance;
    } cases[] = {{0.4f, 0.1f, 1e-4f}, {0.75f, 0.55f, 0.05f}, {1.1f, 1.0f, 1e-4f}};
    // The weight rests at 0.1 up to 0.4 s and is full by 1.1 s. At 0.75 s, midway, it is 0.55,
    // with a wider tolerance because time advances in whole frames.
    for (const Case& c : cases) {
        while (engine::Time::time() < lost + c.at) Step();
        EXPECT_NEAR(look->Weight, c.weight, c.tolerance) << c.at;
    }
}

TEST_F(LookControllerTest, ModeMaskZeroKeepsTheEyesStill) {
    for (const int32_t mask : {0, 2}) {
        look->ModeMask = mask;
        // Both masks use the same controller, so the eye state is reset to keep one case from
        // leaking into the next.
        look->EyeEuler = look->EyeAmplitude = Vector3::zero();
        look->NextModeTime = 0.0f;
        eyes->transform()->set_localRotation(Quaternion::identity());
        Step(30);
        const float turned = Quaternion::Angle(eyes->transform()->localRotation(), Quaternion::identity());
        if (mask == 0) {
            EXPECT_FLOAT_EQ(turned, 0.0f);
        } else {
            EXPECT_GT(turned, 0.5f);
        }
    }
}

TEST_F(LookControllerTest, DirectionAndLayerKeys) {
    // The lock's value carries the direction: -1 turns the offset's z of 5 into -5 and makes it a
    // world offset. Releasing the lock undoes both.
    locks->Request(std::string("test"), Key(BodyTexts::DirectionLock), false, engine::Box(-1.0f));
    EXPECT_TRUE(look->WorldOffset);
    EXPECT_FLOAT_EQ(look->LookOffset.z, -5.0f);
    Step(120);
    // The look point is 5 units along world -x, behind the body: the head turns as far back as
    // its yaw limit lets it.
    EXPECT_LT(head->transform()->forward().x, -0.5f);
    locks->Release(std::string("test"), Key(BodyTexts::DirectionLock));
    EXPECT_FALSE(look->WorldOffset);
    EXPECT_FLOAT_EQ(look->LookOffset.z, 5.0f);

    // Read before the lock, since the release has to bring back the layer the head had.
    const int32_t layer = head->layer();
    locks->Request(std::string("test"), Key(BodyTexts::LayerLock), false);
    EXPECT_EQ(head->layer(), LookController::kHiddenLayer);
    locks->Release(std::string("test"), Key(BodyTexts::LayerLock));
    EXPECT_EQ(head->layer(), layer);
}

} // namespace
} // namespace skarvel::testing
