/*
 * Checks how an Animator stores and changes its parameters. The fixture gives each test one float,
 * one bool and one trigger; the tests read and write them by name or hash, and count console
 * warnings to see which writes were refused.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/console/Console.h"
#include "engine/math/Mathf.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

using Kind = AnimatorControllerParameterType;

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        animator = Make("Model")->AddComponent<Animator>();
        animator->AddParameter({"Speed", Kind::Float, 0.5f});
        animator->AddParameter({"Jump", Kind::Bool, 0, 0, true});
        animator->AddParameter({"Land", Kind::Trigger});
    }
    // Totals the warnings in the whole console, not those since the last call, so the 3 expected
    // after the bad writes rests on the 0 checked before them.
    size_t Warnings() const {
        size_t count = 0;
        for (const auto& line : Console::Lines()) count += line.type == LogType::Warning;
        return count;
    }
    Ref<Animator> animator;
};

TEST_F(AnimatorTest, StringToHashIsTheCrc32OfTheName) {
    EXPECT_EQ(Animator::StringToHash(""), 0);
    // The usual CRC-32 check value has its top bit set, so the hash is negative as an int32_t.
    EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int32_t>(0xCBF43926u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int32_t>(0xE8B7BE43u));
    EXPECT_EQ(animator->parameters()[0].nameHash(), Animator::StringToHash("Speed"));
}

TEST_F(AnimatorTest, ParametersAreSetAndReadByNameOrHash) {
    EXPECT_EQ(animator->GetFloat("Speed"), 0.5f);
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Jump")));
    animator->SetFloat(Animator::StringToHash("Speed"), 2.0f);
    EXPECT_EQ(animator->GetFloat("Speed"), 2.0f);
    animator->SetBool("Jump", false);
    EXPECT_FALSE(animator->GetBool("Jump"));
    EXPECT_EQ(Warnings(), 0u);

    // A name of no parameter, or of one of another kind, changes nothing and warns.
    animator->SetBool("Speed", true);
    animator->SetBool("Land", true);
    animator->SetFloat("Run", 1.0f);
    EXPECT_EQ(animator->GetFloat("Speed"), 2.0f);
    EXPECT_EQ(Warnings(), 3u);
}

TEST_F(AnimatorTest, ADampedSetFloatFollowsACriticallyDampedSpring) {
    // These two mirror the value and velocity the animator must carry from call to call. Exact
    // equality holds since both sides do the same float arithmetic. 30 steps of 0.02 s make 0.6 s,
    // six smoothing times: past 2.9, still below 3.
    float expected = 0.5f;
    float velocity = 0.0f;
    for (int i = 0; i < 30; ++i) {
        animator->SetFloat("Speed", 3.0f, 0.1f, 0.02f);
        expected = Mathf::SmoothDamp(expected, 3.0f, velocity, 0.1f, Mathf::Infinity, 0.02f);
        EXPECT_EQ(animator->GetFloat("Speed"), expected);
        EXPECT_LT(animator->GetFloat("Speed"), 3.0f);
    }
    EXPECT_GT(animator->GetFloat("Speed"), 2.9f);
    animator->SetFloat("Speed", 1.0f, 0.0f, 0.02f);  // no damping: at once
    EXPECT_EQ(animator->GetFloat("Speed"), 1.0f);
}

} // namespace
} // namespace engine::testing
