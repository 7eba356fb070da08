/*
 * Tests the settings node that roots, groups and tweens share, on a small chain in which the
 * tween's parent is the group and the group's parent is the root. Reads of unset values travel up
 * the chain at the time of the call, and raised events travel the same way, visiting each node's
 * handlers. Holding and releasing drives a separate counter that decides when a node is recycled.
 * The recorder copies what each handler saw into one list, so order, sender and source can be
 * checked afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/lang/Exceptions.h"
#include "tests/tween/support/ConsoleFixture.h"
#include "tween/ease/Easing.h"
#include "tween/node/TweenSettings.h"

namespace skarvel {
namespace {

using engine::LogType;

// A node that can be held, counting its recycles.
class HeldNode : public TweenSettingsBase<HeldNode> {
public:
    explicit HeldNode(std::shared_ptr<ITween> parent = nullptr) { set_Parent(std::move(parent)); }
    // Overridden because the plain settings node throws here when its last hold is released.
    void Recycle() override { ++recycles; }
    int recycles = 0;
};

// A copy of one handler call. The pointers serve only for identity checks against the fixture's
// nodes, which outlive the list entries.
struct Seen {
    std::string who;
    ITween* sender;
    ITween* source;
    int32_t kind;
    int32_t value;
};

class TweenNodeTest : public ConsoleFixture {
protected:
    // root <- group <- tween, as the engine wires them.
    void SetUp() override {
        ConsoleFixture::SetUp();
        root = std::make_shared<TweenSettings>();
        // The same ease, update flags, conflict flags and log level that Tweens::Configure puts on
        // the real root; pool flags stay unset.
        root->SetEase(Easing::QuadOut()).SetUpdateFlags(0x12).SetConflictFlags(0x46).SetLogLevel(2);
        group = std::make_shared<HeldNode>(root);
        tween = std::make_shared<HeldNode>(group);
    }

    TweenEventHandler Recorder(std::string who) {
        // The name is captured by value because the handler outlives this call. All recorders
        // append to the same list, which is what makes the calling order visible.
        return TweenEventHandler::FromFunction([this, who](ITween& sender, const TweenEventArgs& e) {
            seen.push_back({who, &sender, e.Source, e.Kind, e.Value});
        });
    }

    std::shared_ptr<TweenSettings> root;
    std::shared_ptr<HeldNode> group;
    std::shared_ptr<HeldNode> tween;
    std::vector<Seen> seen;
};

TEST_F(TweenNodeTest, UnsetChainReportsUnsetValues) {
    TweenSettings lone;
    EXPECT_TRUE(std::isnan(lone.Duration()));
    EXPECT_TRUE(std::isnan(lone.Delay()));
    EXPECT_FALSE(lone.Ease());
    EXPECT_EQ(lone.PoolFlags(), 0);
    EXPECT_EQ(lone.UpdateFlags(), 0);
    EXPECT_EQ(lone.ConflictFlags(), 0);
    EXPECT_EQ(lone.MinLogLevel(), 0);

    // Under the configured root: the root's ease and flags, still no duration.
    EXPECT_TRUE(tween->Ease() == Easing::QuadOut());
    EXPECT_EQ(tween->UpdateFlags(), 0x12);
    EXPECT_EQ(tween->ConflictFlags(), 0x46);
    EXPECT_TRUE(std::isnan(tween->Duration()));
}

TEST_F(TweenNodeTest, InheritanceIsLiveAndMinusOneStopsIt) {
    // The sibling has a duration of its own and so ignores the group's, both when it is first set
    // and after.
    auto sibling = std::make_shared<HeldNode>(group);
    sibling->SetDuration(4.0f);
    group->SetDuration(2.0f).SetDelay(0.5f);
    EXPECT_FLOAT_EQ(tween->Duration(), 2.0f);
    EXPECT_FLOAT_EQ(tween->Delay(), 0.5f);
    EXPECT_FLOAT_EQ(sibling->Duration(), 4.0f);
    // The tween sees 3 without being touched, because nothing is copied when a parent is assigned
    // or changed.
    group->SetDuration(3.0f);
    EXPECT_FLOAT_EQ(tween->Duration(), 3.0f);

    group->SetPoolFlags(0x02);
    // Zero means unset and defers to the parent, whereas -1 is a value of its own: it is returned
    // as it is and hides the group's 0x02.
    tween->SetPoolFlags(-1);
    EXPECT_EQ(tween->PoolFlags(), -1);
    tween->SetConflictFlags(-1);
    EXPECT_EQ(tween->ConflictFlags(), -1);
    tween->SetEase(Easing::Linear());
    EXPECT_TRUE(tween->Ease() == Easing::Linear());
}

TEST_F(TweenNodeTest, InvalidConflictFlagsWarnOnceAndKeepTheOldValue) {
    tween->SetConflictFlags(0x25);
    // 0x0C combines 0x04 and 0x08, two stop modes of which only one may be chosen. The whole value
    // is refused, so 0x25 stays.
    tween->SetConflictFlags(0x0C);
    EXPECT_EQ(tween->ConflictFlags(), 0x25);
    auto warnings = Lines(LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("stop mode"), std::string::npos) << warnings[0];

    // 0x63 breaks the claim-moment and the overlap groups: only the first is reported.
    engine::Console::Clear();
    // The bits are 0x01 and 0x02 for the claim moment and 0x20 and 0x40 for the overlap; both
    // pairs are set here.
    tween->SetConflictFlags(0x63);
    warnings = Lines(LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("claim moment"), std::string::npos) << warnings[0];

    engine::Console::Clear();
    tween->SetConflictFlags(0x60);
    ASSERT_EQ(Lines(LogType::Warning).size(), 1u);
    EXPECT_NE(Lines(LogType::Warning)[0].find("overlap"), std::string::npos);

    // 0 and -1 are stored as they are; bits above 0x40 are not validated.
    tween->SetConflictFlags(0);
    EXPECT_EQ(tween->ConflictFlags(), 0x46);  // unset again: inherited
    tween->SetConflictFlags(-1);
    EXPECT_EQ(tween->ConflictFlags(), -1);
    // 0x180 lies outside the checked groups, and 0x28 has one stop mode and one overlap bit, so
    // the sum 0x1A8 is stored whole.
    tween->SetConflictFlags(0x180 | 0x28);
    EXPECT_EQ(tween->ConflictFlags(), 0x1A8);
}

TEST_F(TweenNodeTest, EventsBubbleFromTheTweenToTheRoot) {
    tween->OnStopped(Recorder("tween"));
    group->OnStopped(Recorder("group"));
    root->OnStopped(Recorder("root"));
    // Listens for another kind of event; the count of three shows that it is not called for a
    // stop.
    group->OnStarted(Recorder("group-started"));

    tween->RaiseStopped(tween.get(), 0x18);

    ASSERT_EQ(seen.size(), 3u);
    const char* order[] = {"tween", "group", "root"};
    // The sender is the node whose handler is running and changes at each level, while the source
    // stays the tween that raised the event.
    ITween* senders[] = {tween.get(), group.get(), root.get()};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[i].who, order[i]);
        EXPECT_EQ(seen[i].sender, senders[i]);
        EXPECT_EQ(seen[i].source, tween.get());
        EXPECT_EQ(seen[i].kind, TweenEventArgs::Stopped);
        EXPECT_EQ(seen[i].value, 0x18);
    }
}

TEST_F(TweenNodeTest, ThrowingHandlerIsLoggedAndBubblingGoesOn) {
    group->OnFailed(TweenEventHandler::FromFunction(
        [](ITween&, const TweenEventArgs&) { throw engine::InvalidOperationError("handler broke"); }));
    // Added to the same node after the throwing handler. It is never reached: an exception ends
    // that node's remaining handlers, but the parent's still run.
    group->OnFailed(Recorder("group-after-throw"));
    root->OnFailed(Recorder("root"));

    EXPECT_NO_THROW(tween->RaiseFailed(tween.get(), engine::Box("why")));

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].who, "root");
    const auto errors = Lines(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("handler broke"), std::string::npos) << errors[0];
}

TEST_F(TweenNodeTest, FailedCarriesItsMessageAndUpdatedHandlersAreFoundUpTheChain) {
    engine::Box data;
    root->OnFailed(TweenEventHandler::FromFunction([&](ITween&, const TweenEventArgs& e) { data = e.Data; }));
    tween->RaiseFailed(tween.get(), engine::Box("no duration"));
    EXPECT_EQ(data.ToString(), "no duration");

    EXPECT_FALSE(tween->HasUpdatedHandlers());
    group->OnUpdated(Recorder("group"));
    EXPECT_TRUE(tween->HasUpdatedHandlers());
    // The search only goes upward, so the root does not see the handler on the group below it.
    EXPECT_FALSE(root->HasUpdatedHandlers());

    tween->OnUpdated(Recorder("tween"));
    // Clears the tween's own handlers only; the event still bubbles to the group.
    tween->ClearEvents();
    tween->RaiseUpdated(tween.get());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].who, "group");
}

TEST_F(TweenNodeTest, HolderCountRecyclesOnceAtZero) {
    group->Hold().Hold();
    group->Release();
    EXPECT_EQ(group->recycles, 0);
    group->Release();
    EXPECT_EQ(group->ActiveCount(), 0);
    EXPECT_EQ(group->recycles, 1);
    // Setting zero on a count that is already zero is no transition, so there is no second
    // recycle.
    group->set_ActiveCount(0);
    EXPECT_EQ(group->recycles, 1);

    // Releasing a node that was never held takes the count from 0 to -1. Recycling is tied to
    // arriving at exactly zero and does not happen here.
    tween->Release();
    EXPECT_EQ(tween->ActiveCount(), -1);
    EXPECT_EQ(tween->recycles, 0);

    // A plain settings node cannot be recycled.
    TweenSettings settings;
    settings.Hold();
    EXPECT_THROW(settings.Release(), engine::NotImplementedError);
}

// Level 2 comes from the root, so level 1 is dropped while 2 and 3 are written.
TEST_F(TweenNodeTest, WriteLogFiltersByTheInheritedLevel) {
    tween->WriteLog(1, "info {0}", 1);
    EXPECT_EQ(engine::Console::Count(), 0u);
    tween->WriteLog(2, "warn {0}", 2);
    tween->WriteLog(3, "error {0}", 3);
    ASSERT_EQ(Lines(LogType::Warning).size(), 1u);
    EXPECT_NE(Lines(LogType::Warning)[0].find("warn 2"), std::string::npos);
    ASSERT_EQ(Lines(LogType::Error).size(), 1u);

    tween->SetLogLevel(1);
    tween->WriteLog(1, "info {0}", 1);
    ASSERT_EQ(Lines(LogType::Log).size(), 1u);
    EXPECT_NE(Lines(LogType::Log)[0].find("info 1"), std::string::npos);
    // The tween's own level 1 does not affect its parent: the group still inherits 2, and the
    // count stays at one line.
    group->WriteLog(1, "group info");
    EXPECT_EQ(Lines(LogType::Log).size(), 1u);
}

TEST_F(TweenNodeTest, ResetRestoresTheConstructorState) {
    tween->SetDuration(1).SetDelay(2).SetPoolFlags(2).SetUpdateFlags(0x22).SetConflictFlags(0x25).SetLogLevel(1);
    tween->Hold();
    tween->OnStopped(Recorder("tween"));
    // Also detaches the parent. That is why the flags below read 0 and not the root's 0x12 and
    // 0x46.
    tween->Reset();
    EXPECT_FALSE(tween->Parent());
    EXPECT_TRUE(std::isnan(tween->Duration()));
    EXPECT_TRUE(std::isnan(tween->Delay()));
    EXPECT_EQ(tween->PoolFlags(), 0);
    EXPECT_EQ(tween->UpdateFlags(), 0);
    EXPECT_EQ(tween->ConflictFlags(), 0);
    EXPECT_EQ(tween->MinLogLevel(), 0);
    EXPECT_EQ(tween->ActiveCount(), 0);
    // The handler was registered before the reset, so an empty list shows that events were cleared
    // too.
    tween->RaiseStopped(tween.get(), 1);
    EXPECT_TRUE(seen.empty());
}

} // namespace
} // namespace skarvel
