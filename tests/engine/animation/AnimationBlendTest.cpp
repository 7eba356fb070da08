/*
 * Checks how the states of one Animation combine into a single pose: by weight and layer, by
 * mixing transforms, and as quaternions for rotations. The tests add clips of constant value
 * through the fixture, which leaves the states enabled at speed 0, and call Sample directly. The
 * pose therefore depends on the weights and not on time.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "tests/engine/animation/AnimationFixture.h"
#include "tests/engine/math/MathExpect.h"

namespace engine::testing {
namespace {

using mathtest::ExpectNear;
using mathtest::ExpectSameRotation;

class AnimationBlendTest : public AnimationFixture {};

TEST_F(AnimationBlendTest, LayersShareTheWeightFromTheHighestDown) {
    struct Entry {
        float x;
        float weight;
        int32_t layer;
    };
    struct Case {
        const char* name;
        std::vector<Entry> states;
        float expected;  // the body starts at x = 100
    };
    // A weight counts in full as long as the layers above leave that much. In the second case 0.5
    // * 10 + 0.3 * 20 is 11, and the unused 0.2 keeps 20 of the old 100, giving 31. In the first
    // case the lower state asks for 0.5 but only 0.3 is left. Within one layer a sum above 1 is
    // divided out: 10 / 1.5 + 20 / 1.5 = 20.
    const Case cases[] = {
        {"0.7 above 0.5 share 0.7 and 0.3", {{10, 0.7f, 1}, {20, 0.5f, 0}}, 0.7f * 10 + 0.3f * 20},
        {"what the layers leave keeps the value", {{10, 0.5f, 1}, {20, 0.3f, 0}}, 5 + 6 + 0.2f * 100},
        {"one layer summing 1.5 is normalised", {{10, 1.0f, 0}, {40, 0.5f, 0}}, 10 / 1.5f + 40 * 0.5f / 1.5f},
        {"a full upper layer leaves nothing", {{10, 1.0f, 2}, {20, 1.0f, 1}}, 10},
        {"weight 0 takes nothing", {{10, 0.0f, 1}, {20, 0.5f, 0}}, 10 + 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset in every round, since unused weight falls to the current value and the round
        // before has overwritten it.
        body->transform()->set_localPosition({100, 7, 0});
        for (size_t i = 0; i < c.states.size(); ++i)
            Add(HoldX("s" + std::to_string(i), c.states[i].x), c.states[i].weight, c.states[i].layer);
        animation->Sample();
        EXPECT_NEAR(body->transform()->localPosition().x, c.expected, 1e-4f);
        EXPECT_EQ(body->transform()->localPosition().y, 7.0f);  // not animated, not written
        // The next case reuses the names s0 and s1, and a state left behind would blend into its
        // result.
        for (size_t i = 0; i < c.states.size(); ++i) animation->RemoveClip("s" + std::to_string(i));
    }
}

TEST_F(AnimationBlendTest, AMixingTransformRestrictsAStateToItsPart) {
    // The upper state moves body and head; restricted, the lower state moves what it leaves.
    auto both = MakeClip("both", {{"Body", "localPosition.x", AnimationCurve::Linear(0, 1, 1, 1)},
                                  {"Body/Head", "localPosition.x", AnimationCurve::Linear(0, 1, 1, 1)}});
    auto under = MakeClip("under", {{"Body", "localPosition.x", AnimationCurve::Linear(0, 5, 1, 5)},
                                    {"Body/Head", "localPosition.x", AnimationCurve::Linear(0, 5, 1, 5)}});
    Add(under, 1.0f, 0);
    auto upper = Add(both, 1.0f, 1);
    const auto pose = [&] {
        animation->Sample();
        return std::pair(body->transform()->localPosition().x, head->transform()->localPosition().x);
    };
    EXPECT_EQ(pose(), std::pair(1.0f, 1.0f));
    // With false the head is not included, so it falls to the lower state's 5 while the body stays
    // at 1.
    upper->AddMixingTransform(body->transform(), false);
    EXPECT_EQ(pose(), std::pair(1.0f, 5.0f));
    // Naming the same transform again with true widens the restriction to its children.
    upper->AddMixingTransform(body->transform(), true);
    EXPECT_EQ(pose(), std::pair(1.0f, 1.0f));
    // With only the head named, the parts change over: the body is now the one left to the lower
    // state.
    upper->RemoveMixingTransform(body->transform());
    upper->AddMixingTransform(head->transform());
    EXPECT_EQ(pose(), std::pair(5.0f, 1.0f));
}

TEST_F(AnimationBlendTest, RotationsBlendAsNormalisedQuaternions) {
    // Keyed values need not have unit length: each sample counts by its turn alone.
    const auto turn = [](const std::string& name, float degrees, float length = 1.0f) {
        // A turn about z has x and y of 0, so keying z and w is enough. Scaling both by length
        // changes the size of the quaternion but not its turn.
        const Quaternion q = Quaternion::Euler(0, 0, degrees);
        return MakeClip(name, {{"Body", "localRotation.z", AnimationCurve::Linear(0, q.z * length, 1, q.z * length)},
                               {"Body", "localRotation.w", AnimationCurve::Linear(0, q.w * length, 1, q.w * length)}});
    };
    // Weighted as keyed, the quaternion of length 3 would pull the result towards 0 degrees.
    // Normalised first, equal weights meet at 45.
    Add(turn("none", 0, 3.0f), 0.5f);
    Add(turn("quarter", 90), 0.5f);
    body->transform()->set_localScale({2, 2, 2});
    animation->Sample();
    ExpectSameRotation(body->transform()->localRotation(), Quaternion::Euler(0, 0, 45));
    ExpectNear(body->transform()->localScale(), {2, 2, 2});

    // Half the weight left: the rest stays with the transform's own rotation.
    animation->RemoveClip("none");
    // The identity takes the place of the removed clip: half the weight stays at 0 degrees and
    // half goes to 90, which gives 45 again.
    body->transform()->set_localRotation(Quaternion::identity());
    animation->Sample();
    ExpectSameRotation(body->transform()->localRotation(), Quaternion::Euler(0, 0, 45));
}

TEST_F(AnimationBlendTest, ABoneDestroyedOrMovedIsFoundAgainByItsPath) {
    auto clip = HoldX("hold", 3, "Body/Head");
    Add(clip, 1.0f);
    animation->Sample();
    EXPECT_EQ(head->transform()->localPosition().x, 3.0f);
    Object::DestroyImmediate(head);
    animation->Sample();  // nothing to write to
    // A new object with the same name in the same place satisfies the path Body/Head, so the state
    // must not stay tied to the destroyed one.
    auto other = Make("Head");
    other->transform()->SetParent(body->transform(), false);
    animation->Sample();
    EXPECT_EQ(other->transform()->localPosition().x, 3.0f);
}

} // namespace
} // namespace engine::testing
