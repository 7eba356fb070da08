/*
 * Checks when a published game event makes a break trigger send its message to a piece that counts
 * breaks. Publish raises event 1 on the shared bus, the trigger compares the sender with its own
 * filters, and on a match the message reaches the counter by name, which is why the counter is
 * registered at the end. A trigger without target objects or with an unknown event switches itself
 * off, so the tests fill in the fields while its object is inactive.
 */
#include <gtest/gtest.h>

#include <string>

#include "actors/breaking/EventBreakTrigger.h"
#include "engine/reflection/Registration.h"
#include "framework/events/GameEvents.h"
#include "framework/tags/TagListSource.h"
#include "tests/audio/LogCapture.h"
#include "tests/support/EngineTest.h"

namespace skarvel::testing {

/// Counts the breaks that reach its object.
class BreakCounter : public engine::MonoBehaviour {
public:
    void OnBreak() { ++breaks; }
    int breaks = 0;
};

namespace {

using engine::Ref;

class EventBreakTriggerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        piece = Make("Piece")->AddComponent<BreakCounter>();
    }
    /// A trigger on event 1 that sends the first message to the piece.
    Ref<EventBreakTrigger> MakeTrigger(bool withPiece = true) {
        auto object = Make("Trigger");
        // Kept inactive until the fields are set. A trigger enabled without its objects would
        // switch itself off before the test could fill them in.
        object->SetActive(false);
        auto trigger = object->AddComponent<EventBreakTrigger>();
        trigger->EventId = 1;
        if (withPiece) trigger->Breaking.Objects = {piece->gameObject()};
        trigger->Breaking.SendFirstMessage = true;
        object->SetActive(true);
        Step();
        return trigger;
    }
    void Publish(const engine::Box& sender) {
        // The name is taken at index 1, the same id that MakeTrigger gives the trigger, so the two
        // must change together.
        GameEvents::Bus().Publish(GameEvents::EventNames()[1], sender, std::make_shared<engine::EventArgs>());
    }
    Ref<BreakCounter> piece;
};

TEST_F(EventBreakTriggerTest, TheSenderAndItsTagsFilterTheEvent) {
    auto player = Make("Player")->AddComponent<TagListSource>();
    player->Tags = {"Player"};
    auto stranger = Make("Stranger")->AddComponent<BreakCounter>();
    struct Case {
        const char* name;
        bool bySender;
        const char* tags;
        engine::Box sender;
        int breaks;
    };
    // False and an empty tag text mean no filter. Even then the sender must be a component: the
    // stranger counts as one, but its plain GameObject gives 0 breaks. The stranger has no tag
    // list, so it also serves as the untagged sender.
    const Case cases[] = {
        {"any component", false, "", engine::Box(Ref<engine::Component>(stranger)), 1},
        {"a plain object", false, "", engine::Box(stranger->gameObject()), 0},
        {"the sender", true, "", engine::Box(Ref<engine::Component>(player)), 1},
        {"another sender", true, "", engine::Box(Ref<engine::Component>(stranger)), 0},
        {"tagged", false, "Player", engine::Box(Ref<engine::Component>(player)), 1},
        {"untagged", false, "Player", engine::Box(Ref<engine::Component>(stranger)), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto trigger = MakeTrigger();
        // Both filters are set after the trigger became active and still apply, so they are read
        // when an event arrives.
        if (c.bySender) trigger->Sender = player->gameObject();
        trigger->SenderTags = c.tags;
        // The piece is shared by all cases, so its count starts again at zero for each.
        piece->breaks = 0;
        Publish(c.sender);
        EXPECT_EQ(piece->breaks, c.breaks);
        // Destroyed at once, or this trigger would still be subscribed and could add a second
        // break in the next case.
        engine::Object::DestroyImmediate(trigger->gameObject());
    }
}

TEST_F(EventBreakTriggerTest, OneSubscriptionWhileEnabledAndNoneWithoutObjectsOrEvent) {
    auto trigger = MakeTrigger();
    trigger->UsePrimary = true;  // no primary object: any sender still counts
    // Switching off and on must leave exactly one subscription. With one left over, the single
    // event below would count 2 breaks.
    trigger->set_enabled(false);
    trigger->set_enabled(true);
    Publish(engine::Box(Ref<engine::Component>(piece)));
    EXPECT_EQ(piece->breaks, 1);
    trigger->set_enabled(false);
    Publish(engine::Box(Ref<engine::Component>(piece)));
    EXPECT_EQ(piece->breaks, 1);

    EXPECT_FALSE(MakeTrigger(false)->enabled());
    // Opened only now, so that anything logged by the trigger without objects is not counted and
    // the single entry belongs to the unknown event.
    LogCapture log(LogLevel::Error);
    auto object = Make("Unknown");
    object->SetActive(false);
    auto unknown = object->AddComponent<EventBreakTrigger>();
    // No event has this id. The trigger reports it in one error that contains the number and then
    // disables itself.
    unknown->EventId = 999;
    unknown->Breaking.Objects = {piece->gameObject()};
    object->SetActive(true);
    Step();
    EXPECT_FALSE(unknown->enabled());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].Message.find("999"), std::string::npos);
}

} // namespace
} // namespace skarvel::testing

ENGINE_REGISTRATION {
    using skarvel::testing::BreakCounter;
    engine::Registration::Class<BreakCounter>("tests.BreakCounter")
        .Base<engine::MonoBehaviour>()
        .Method("OnBreak", &BreakCounter::OnBreak)
        .Field("breaks", &BreakCounter::breaks);
}
