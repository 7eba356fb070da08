// Claims and queries by target visit the host's index of listed tweens instead of
// every group's lists. These are the cases where such an index goes wrong: stale
// entries after a release or a group reset, and the visiting order across groups,
// lists and tweens added while a visit runs.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "tests/tween/support/TweenRuntimeTest.h"

namespace skarvel {
namespace {

using testing_targets::Lamp;

class TweenIndexTest : public TweenRuntimeTest {
protected:
    void SetUp() override {
        TweenRuntimeTest::SetUp();
        Tweens::Configure();
        Tweens::Root()->SetEase(nullptr);
    }

    // A long tween that never claims and records "label:stop value" when it stops.
    template <class TValue = float>
    std::shared_ptr<PropertyTween<Lamp, TValue>> Recorded(const std::shared_ptr<Lamp>& target, const char* property,
                                                          std::string label, TValue to = TValue{}) {
        auto tween = TweenFactory::To<Lamp, TValue>(target, property, 10.0f, to);
        auto record = [this, label](ITween&, const TweenEventArgs& e) {
            stops.push_back(label + ":" + std::to_string(e.Value));
        };
        tween->SetConflictFlags(-1).OnStopped(TweenEventHandler::FromFunction(record));
        return tween;
    }

    // A tween of the lamp's brightness that claims when it plays and kills what it claims (no overlap test).
    std::shared_ptr<PropertyTween<Lamp, float>> Claimant(const std::shared_ptr<Lamp>& target) {
        auto tween = TweenFactory::To<Lamp, float>(target, "brightness", 10.0f, 5.0f);
        tween->SetConflictFlags(0x02);
        return tween;
    }

    std::vector<std::string> stops;
};

TEST_F(TweenIndexTest, StopsFollowGroupOrderThenPendingBeforeRunningAndSkipOtherKeys) {
    using Group = std::shared_ptr<TweenGroup<engine::Box>>;
    struct Case {
        const char* label;
        std::function<void(const std::shared_ptr<Lamp>&, const Group&)> stopBrightness;
        int32_t stopValue;
    };
    const Case cases[] = {
        {"kill by target and id",
         [](const auto& target, const Group&) { Tweens::Kill(engine::Box(target), "brightness"); }, 1},
        {"claim",
         [this](const auto& target, const Group& claimer) {
             claimer->Add(Claimant(target));
             Step();
         },
         0x11},
    };
    for (const Case& c : cases) {
        stops.clear();
        auto other = std::make_shared<Lamp>();
        // Registered first (it keeps a tween of its own), so its claimant steps before the others' pending tweens.
        auto claimer = Tweens::Create();
        claimer->Add(TweenFactory::To<Lamp, float>(std::make_shared<Lamp>(), "brightness", 10.0f, 1.0f));
        auto first = Tweens::Create();
        auto second = Tweens::Create();
        first->Add(Recorded(lamp, "brightness", "first-running"));
        second->Add(Recorded(lamp, "brightness", "second-running"));
        Step();
        // Listed this frame: still pending when the stop comes.
        second->Add(Recorded(lamp, "brightness", "second-pending"));
        first->Add(Recorded(lamp, "brightness", "first-pending"));
        first->Add(Recorded(other, "brightness", "other-lamp"));
        first->Add(Recorded<engine::Color>(lamp, "tint", "tint"));
        ASSERT_TRUE(Tweens::IsTweening(engine::Box(lamp), "brightness")) << c.label;

        c.stopBrightness(lamp, claimer);
        const std::string v = ":" + std::to_string(c.stopValue);
        const std::vector<std::string> expected = {"first-pending" + v, "first-running" + v, "second-pending" + v,
                                                   "second-running" + v};
        EXPECT_EQ(stops, expected) << c.label;

        Step();  // the stopped tweens leave their groups
        EXPECT_EQ(Tweens::IsTweening(engine::Box(lamp), "brightness"), c.stopValue == 0x11) << c.label;
        EXPECT_TRUE(Tweens::IsTweening(engine::Box(lamp), "tint")) << c.label;
        EXPECT_TRUE(Tweens::IsTweening(engine::Box(other), std::nullopt)) << c.label;
        Tweens::Kill(engine::Box(lamp));
        Tweens::Kill(engine::Box(other));
        Step();
    }
}

TEST_F(TweenIndexTest, TweensListedDuringAClaimAreVisitedOnlyWhenTheyComeLater) {
    auto early = Tweens::Create();
    auto late = Tweens::Create();
    auto group = Tweens::Create();
    early->Add(Recorded(lamp, "brightness", "early"));
    Step();
    // Both join one group in one frame: the newer steps first and claims while the older is still walking.
    auto older = Recorded(lamp, "brightness", "older");
    older->OnStopped(TweenEventHandler::FromFunction([&](ITween&, const TweenEventArgs&) {
        // Listed during the claim: the group's new pending list comes before the walk and is passed; a group
        // registered after this one comes later and is visited.
        group->Add(Recorded(lamp, "brightness", "joined-passed-list"));
        late->Add(Recorded(lamp, "brightness", "joined-later-group"));
    }));
    group->Add(older);
    auto newer = Claimant(lamp);
    group->Add(newer);
    Step();

    const std::vector<std::string> expected = {"early:17", "older:17", "joined-later-group:17"};
    EXPECT_EQ(stops, expected);
    EXPECT_EQ(newer->State(), TweenState::Playing);
    EXPECT_TRUE(Tweens::IsTweening(engine::Box(lamp), "brightness"));
}

TEST_F(TweenIndexTest, ReleasedAndResetListingsAreGoneWhenTheirObjectsAreReused) {
    auto other = std::make_shared<Lamp>();
    auto batch = Tweens::Create<std::shared_ptr<Lamp>>(lamp);
    batch->To("brightness", 0.1f, 1.0f);
    auto* batchAddress = batch.get();
    batch.reset();
    Step(20);  // finished: the tween and the one-batch group are back in the pool, reset
    ASSERT_EQ((Tweens::Pool()->TweenCount<Lamp, float>()), 1u);
    EXPECT_FALSE(Tweens::IsTweening(engine::Box(lamp)));

    // The same objects serve another lamp: nothing aimed at the first lamp may reach them.
    auto reused = Tweens::Create<std::shared_ptr<Lamp>>(other);
    EXPECT_EQ(reused.get(), batchAddress);
    reused->To("brightness", 10.0f, 1.0f);
    Step();
    Tweens::Kill(engine::Box(lamp));
    Tweens::Create()->Add(Claimant(lamp));
    Step();
    EXPECT_TRUE(Tweens::IsTweening(engine::Box(other), "brightness"));
    Tweens::Kill(engine::Box(other));
    Step();
    EXPECT_FALSE(Tweens::IsTweening(engine::Box(other)));

    // A destroyed host takes its index with it; the next host lists anew.
    auto keeper = Tweens::Create();
    keeper->Add(Recorded(other, "brightness", "on-old-host"));
    engine::Object::DestroyImmediate(Tweens::Host()->gameObject());
    EXPECT_FALSE(Tweens::IsTweening(engine::Box(other)));
    auto fresh = Tweens::To(other, "brightness", 0.1f, 2.0f);
    EXPECT_TRUE(Tweens::IsTweening(engine::Box(other), "brightness"));
    Step(20);
    EXPECT_EQ(fresh->State(), TweenState::None);  // finished and pooled
    EXPECT_FLOAT_EQ(other->brightness, 2.0f);
}

} // namespace
} // namespace skarvel
