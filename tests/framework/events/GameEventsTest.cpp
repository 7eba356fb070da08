/*
 * Checks the event table and the bus behind GameEvents: the order and distinct names of the
 * standard ids, the channel made for each id, and what a publish does to its handlers. The first
 * test makes its channels on a local bus and then expects the shared one to be empty. The other
 * two subscribe and publish through GameEvents::Bus(), where one notice object goes to the
 * handlers and is read back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/events/GameEvents.h"
#include "framework/events/NoticeEventArgs.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::Box;
using engine::EventHandler;

class GameEventsTest : public engine::testing::EngineTest {};

/// A subscriber component that counts what reaches it.
class NoticeCounter : public engine::MonoBehaviour {
public:
    int calls = 0;
    void OnNotice(const Box&, const std::shared_ptr<NoticeEventArgs>&) { ++calls; }
};

TEST_F(GameEventsTest, EveryStandardIdHasADistinctNameAndABuildableChannel) {
    const std::vector<int32_t> ids = {1, 2, 4, 5, 9, 6, 0, 10, 11, 3, 7, 100, 110, 200, 210, 300, 301};
    std::vector<int32_t> listed;
    for (const auto& entry : GameEvents::EventNames()) listed.push_back(entry.Key);
    EXPECT_EQ(listed, ids) << "the table's order";

    std::set<std::string> names;
    EventBus bus;
    for (int32_t id : ids) {
        // The name keys the channel and the payload type decides what kind is made, so an id
        // missing from either table shows up in this loop.
        const std::string& name = GameEvents::EventNames().Get(id);
        names.insert(name);
        auto channel = bus.GetChannel(name, GameEvents::EventPayloadTypes().Get(id));
        EXPECT_NE(channel, nullptr) << id;
    }
    EXPECT_EQ(names.size(), ids.size());
    EXPECT_EQ(&GameEvents::Bus(), &GameEvents::Bus());
    EXPECT_EQ(GameEvents::Bus().Channels.Count(), 0);
}

TEST_F(GameEventsTest, HandlersRaiseANoticeValueThatThePublisherReads) {
    EventBus& bus = GameEvents::Bus();
    for (float value : {0.5f, 2.0f, 1.0f})
        bus.Subscribe<NoticeEventArgs>(GameEvents::kLevelLoadAnnounced,
                                       EventHandler<NoticeEventArgs>::FromFunction(
                                           [value](const Box&, const std::shared_ptr<NoticeEventArgs>& notice) {
                                               // Keeping the maximum makes the result independent
                                               // of handler order: 0.5, 2 and 1 end at 2, while
                                               // plain assignment would leave the value of
                                               // whichever handler ran last.
                                               notice->set_Value(std::max(notice->Value(), value));
                                           }),
                                       true);
    auto notice = std::make_shared<NoticeEventArgs>(3, Box(std::string("Cave")), 2);
    bus.Publish(GameEvents::kLevelLoadAnnounced, Box(), notice);
    EXPECT_FLOAT_EQ(notice->Value(), 2.0f);
}

TEST_F(GameEventsTest, ADestroyedSubscriberIsNeverCalledAndLeavesTheList) {
    auto counter = Make("Listener")->AddComponent<NoticeCounter>();
    auto handler = EventHandler<NoticeEventArgs>::Bind<&NoticeCounter::OnNotice>(counter);
    GameEvents::Bus().Subscribe<NoticeEventArgs>(GameEvents::kLevelReady, handler, true);
    auto notice = std::make_shared<NoticeEventArgs>(0, Box(), 0);
    GameEvents::Bus().Publish(GameEvents::kLevelReady, Box(), notice);
    EXPECT_EQ(counter->calls, 1);

    NoticeCounter* raw = counter.Get();
    engine::Object::DestroyImmediate(counter);
    // This publish meets a handler whose target is destroyed. It must drop the entry, so the check
    // below reads the channel's handler list and not the counter.
    GameEvents::Bus().Publish(GameEvents::kLevelReady, Box(), notice);
    ASSERT_NE(raw, nullptr);
    auto channel = GameEvents::Bus().GetChannel<EventChannel<NoticeEventArgs>>(GameEvents::kLevelReady);
    EXPECT_FALSE(channel->TypedHandlers.HasItems()) << "pruned by the publish";
}

} // namespace
} // namespace skarvel
