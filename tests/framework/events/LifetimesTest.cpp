/*
 * Fills the static state of the framework's singletons, caches and events in one runtime, ends
 * that runtime and starts a second one. The bus channels, the dispatcher and the object groups
 * must not carry over.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/lang/StaticState.h"
#include "framework/events/GameEvents.h"
#include "framework/events/NoticeEventArgs.h"
#include "framework/groups/ObjectGroups.h"
#include "framework/messages/MessageRouter.h"
#include "framework/objects/GameObjectPool.h"
#include "framework/objects/KeyObjects.h"
#include "framework/tags/ObjectTags.h"
#include "framework/triggers/TriggerDispatcher.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

class LifetimesTest : public engine::testing::EngineTest {};

TEST_F(LifetimesTest, ASecondRuntimeStartsWithAnEmptyBusCacheAndInstances) {
    GameEvents::Bus().Subscribe<NoticeEventArgs>(
        GameEvents::kLevelReady,
        engine::EventHandler<NoticeEventArgs>::FromFunction([](const engine::Box&, const std::shared_ptr<NoticeEventArgs>&) {}),
        true);
    ObjectTags::HasTag(Make("Tagged"), Tags::Crate);
    Make("Keys")->AddComponent<KeyObjects>();
    KeyObjects::GetPrimary();
    KeyObjects::add_FocusChanged(KeyObjects::ChangedHandler::FromFunction([] {}));
    GameObjectPool::Instance();
    MessageRouter::Instance();
    ObjectGroups::Instance();
    Make("Dispatcher")->AddComponent<TriggerDispatcher>();
    // Guards the test itself: if the calls above had left no static state in use, the empty list
    // after EndRuntime() would prove nothing.
    EXPECT_FALSE(engine::StaticState::UncleanNames().empty());

    EndRuntime();
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // names that were not reset.
    EXPECT_EQ(engine::StaticState::UncleanNames(), std::vector<std::string>{});
    engine::Runtime second;
    EXPECT_EQ(GameEvents::Bus().Channels.Count(), 0);
    EXPECT_FALSE(TriggerDispatcher::Instance());
    EXPECT_FALSE(ObjectGroups::InstanceIfExists());
}

} // namespace
} // namespace skarvel
