/*
 * Follows a message code from MessageRouter::Send() to the handlers on the target: the code is
 * normalized, the target is resolved to its body, the target's record may block it, and the
 * handlers' answers are summed. A record keeps a category and an end time for a target, and blocks
 * equal or lower categories until an update removes it. The fixture sends from one shared object,
 * and recorders keep the codes that arrive, so tests can tell a blocked message from a delivered
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/content/ContentFolder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "framework/messages/IMessageHandler.h"
#include "framework/messages/InteractionCode.h"
#include "framework/messages/MessageRouter.h"
#include "framework/tags/TagListSource.h"
#include "framework/tags/Tags.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::GameObject;
using engine::Ref;

/// Answers every code with 1 and keeps the codes it saw.
class CodeRecorder : public engine::MonoBehaviour, public IMessageHandler {
public:
    std::vector<int32_t> codes;
    int32_t HandleMessage(const engine::Box&, int32_t code) override {
        codes.push_back(code);
        return 1;
    }
};

/// Passes every code on to another object before answering 2.
class Relayer : public engine::MonoBehaviour, public IMessageHandler {
public:
    // When this is empty the relay ends here, and the object still answers 2.
    Ref<GameObject> next;
    int32_t HandleMessage(const engine::Box& sender, int32_t code) override {
        if (next) MessageRouter::Send(sender, next, code);
        return 2;
    }
};

class MessageRouterTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sender = Make("Sender");
    }
    Ref<CodeRecorder> Target(const std::string& name, const char* tag = nullptr) {
        auto object = Make(name);
        if (tag) object->AddComponent<TagListSource>()->Tags = {tag};
        return object->AddComponent<CodeRecorder>();
    }
    int32_t Send(const Ref<GameObject>& target, int32_t code) {
        return MessageRouter::Send(engine::Box(sender), target, code);
    }
    static bool HasRecord(const Ref<GameObject>& target) { return MessageRouter::Instance()->Records.ContainsKey(target); }

    Ref<GameObject> sender;
};

TEST_F(MessageRouterTest, RecordsThrottleEqualAndLowerCategories) {
    auto target = Target("Creature", Tags::Creature);
    EXPECT_EQ(Send(target->gameObject(), 0x4004B0), 1);
    // The first send left a record of category 0x400000. The same category is now refused, and the
    // handler does not see the code, as the size below shows.
    EXPECT_EQ(Send(target->gameObject(), 0x4004B0), MessageRouter::kBlocked);
    EXPECT_EQ(target->codes.size(), 1u);
    EXPECT_EQ(Send(target->gameObject(), 0x2001FA4), 1) << "a higher category passes";
    // The higher category does more than pass: it replaces the record, which is why the 0x400000
    // code that follows is blocked by 0x2000000.
    EXPECT_EQ(MessageRouter::Instance()->Records.Get(target->gameObject()).Category, 0x2000000);
    EXPECT_EQ(Send(target->gameObject(), 0x4008FC), MessageRouter::kBlocked);
    EXPECT_EQ(Send(target->gameObject(), 0x800238C), 1) << "signals are never blocked";
    EXPECT_EQ(MessageRouter::Instance()->Records.Get(target->gameObject()).Code, 0x2001FA4) << "nor recorded";

    auto bare = Make("Bare");
    // Without a handler nothing is delivered, so no record is made that could block a later
    // message.
    EXPECT_EQ(Send(bare, 0x200064), MessageRouter::kNoHandler);
    EXPECT_FALSE(HasRecord(bare));
    // A missing target, an empty sender and code 0 each give 0, which differs from the answer for
    // an object that has no handler.
    EXPECT_EQ(Send(Ref<GameObject>(), 0x200064), 0);
    EXPECT_EQ(MessageRouter::Send(engine::Box(), target->gameObject(), 0x100834), 0);
    EXPECT_EQ(Send(target->gameObject(), 0), 0);
}

TEST_F(MessageRouterTest, AMessageToAChildColliderReachesItsBody) {
    auto body = Target("Body");
    body->gameObject()->AddComponent<engine::Rigidbody>();
    auto child = Make("Arm", body->gameObject());
    child->AddComponent<engine::BoxCollider>();
    EXPECT_EQ(Send(child, 0x200064), 1);
    EXPECT_EQ(body->codes, std::vector<int32_t>({0x200064}));
    // The record is kept under the body and not under the collider that was hit, so messages to
    // different colliders of one body throttle each other.
    EXPECT_TRUE(HasRecord(body->gameObject()));
    EXPECT_FALSE(HasRecord(child));
}

TEST_F(MessageRouterTest, CooldownsFollowTheTargetsFirstMatchingTag) {
    struct Case {
        const char* tag;
        float cooldown;
    };
    // Each case has a target of its own, since records are kept per target. Without a tag the
    // cooldown is 0, the same as for Wall.
    for (const Case& c : {Case{Tags::Wall, 0.0f}, Case{Tags::Player, 0.4f}, Case{Tags::Crate, 0.4f}, Case{nullptr, 0.0f}}) {
        auto target = Target(c.tag ? c.tag : "Untagged", c.tag);
        Send(target->gameObject(), 0x200064);
        const MessageRecord& record = MessageRouter::Instance()->Records.Get(target->gameObject());
        EXPECT_NEAR(record.Until - engine::Time::time(), c.cooldown, 1e-5f) << (c.tag ? c.tag : "untagged");
    }

    auto zero = Target("Zero", Tags::Wall);
    Send(zero->gameObject(), 0x200064);
    // A cooldown of 0 still blocks for the rest of the frame: the record is removed by the
    // router's update, not by comparing times in Send().
    EXPECT_EQ(Send(zero->gameObject(), 0x200064), MessageRouter::kBlocked) << "until the next update";
    Step();
    EXPECT_EQ(Send(zero->gameObject(), 0x200064), 1);

    auto actor = Target("Actor", Tags::Player);
    Send(actor->gameObject(), 0x200064);
    const float until = MessageRouter::Instance()->Records.Get(actor->gameObject()).Until;
    // The record must be there as long as the time is below Until. The step that reaches or passes
    // Until also runs the update that drops it, so it is already gone when the loop ends.
    while (engine::Time::time() < until) {
        EXPECT_TRUE(HasRecord(actor->gameObject())) << engine::Time::time();
        Step();
    }
    EXPECT_FALSE(HasRecord(actor->gameObject())) << "dropped at the first update at or after Until";
}

TEST_F(MessageRouterTest, UnknownCodesAreMappedByIdentifierOrDroppedWithAWarning) {
    auto target = Target("Target");
    auto other = Target("Other");
    // 0x300834 is not a known code but shares its identifier 0x834 with 0x100834, and the handler
    // receives that known code instead.
    EXPECT_EQ(Send(target->gameObject(), 0x300834), 1);
    EXPECT_EQ(Send(other->gameObject(), 0x100C1C), 1);
    EXPECT_EQ(target->codes, std::vector<int32_t>({0x100834}));
    EXPECT_EQ(other->codes, std::vector<int32_t>({0x100C1C}));

    engine::Console::Clear();
    EXPECT_EQ(MessageRouter::NormalizeCode(0x1004B1), 0);
    std::vector<std::string> warnings;
    for (const auto& line : engine::Console::Lines())
        if (line.type == engine::LogType::Warning) warnings.push_back(line.message);
    ASSERT_EQ(warnings.size(), 1u);
    // The warning names the code, its identifier and its category in decimal: 0x1004B1 is 1049777,
    // made up of 1201 and 1048576.
    EXPECT_NE(warnings[0].find(std::to_string(0x1004B1)), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(std::to_string(0x4B1)), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(std::to_string(0x100000)), std::string::npos) << warnings[0];

    engine::Console::Clear();
    // A code that normalizes to 0 ends the send with 0, after a single log line.
    EXPECT_EQ(Send(target->gameObject(), 0x4004B2), 0);
    EXPECT_EQ(engine::Console::Lines().size(), 1u);
}

TEST_F(MessageRouterTest, CodeTestsReadCategoriesLevelsAndIdentifiers) {
    EXPECT_EQ(MessageRouter::GetCategory(static_cast<int32_t>(0x800238Cu)), 0x8000000);
    // The top bit is returned as a category here, yet IsSingleCategoryFlag() below rejects it. The
    // casts are needed because the unsigned literal does not fit a positive int32_t.
    EXPECT_EQ(MessageRouter::GetCategory(static_cast<int32_t>(0x80000001u)), static_cast<int32_t>(0x80000000u));
    EXPECT_EQ(MessageRouter::GetLevel(0x2001FA4), 0);
    EXPECT_EQ(MessageRouter::GetLevel(0x800960), 3);
    // 0x600000 holds both 0x200000 and 0x400000 and must still give one level.
    EXPECT_EQ(MessageRouter::GetLevel(0x600000), 2);
    EXPECT_TRUE(MessageRouter::HasAllFlags(0x4008FC, 0x400000));
    // Empty flags give false here, unlike FlagUtil::HasAllFlags(), where they give true; the two
    // cannot be swapped.
    EXPECT_FALSE(MessageRouter::HasAllFlags(0x4008FC, 0));
    EXPECT_TRUE(MessageRouter::SameMessageId(0x300834, 0x100834));
    EXPECT_TRUE(MessageRouter::IsSingleCategoryFlag(0x400000));
    EXPECT_FALSE(MessageRouter::IsSingleCategoryFlag(static_cast<int32_t>(0x80000000u)));
    // 0x800 is a single bit too, but it lies in the identifier part of a code.
    EXPECT_FALSE(MessageRouter::IsSingleCategoryFlag(0x800));
    const MessageRecord record{0.0f, 0x400000, 0};
    // 0x200000 is below the recorded 0x400000 and is held back, while category 0 is not blocked.
    EXPECT_TRUE(record.Blocks(0x200000));
    EXPECT_FALSE(record.Blocks(0));
}

TEST_F(MessageRouterTest, AFreshRouterAfterASceneLoadHasNoRecords) {
    auto target = Target("Target", Tags::Player);
    Send(target->gameObject(), 0x200064);
    auto first = MessageRouter::Instance();
    engine::ContentFolder::set_Root("tests/engine/content");
    engine::SceneManager::LoadScene("Second");
    Step();
    // The old reference turns empty because the load destroyed the router, so Instance() below
    // returns a new one.
    EXPECT_FALSE(first);
    EXPECT_EQ(MessageRouter::Instance()->Records.Count(), 0);
}

TEST_F(MessageRouterTest, AHandlerSendingAMessageLeavesTheRestOfItsDeliveryIntact) {
    // first relays to a chain of two objects, each with handlers after the relayer.
    auto last = Target("Last");
    auto middle = Make("Middle");
    middle->AddComponent<Relayer>()->next = last->gameObject();
    auto middleRecorder = middle->AddComponent<CodeRecorder>();
    auto first = Make("First");
    first->AddComponent<Relayer>()->next = middle;
    auto firstRecorder = first->AddComponent<CodeRecorder>();
    for (int round = 0; round < 2; ++round) {
        // The answers add up to 2 from the relayer and 1 from the recorder; those from the nested
        // sends are not included. The relayer starts a second delivery while the first is still
        // running, so handler state shared between them would skip or repeat the recorders. A
        // signal code is used because it is neither blocked nor recorded, which lets the second
        // round through.
        EXPECT_EQ(Send(first, 0x800238C), 3) << round;
        EXPECT_EQ(firstRecorder->codes.size(), static_cast<size_t>(round + 1));
        EXPECT_EQ(middleRecorder->codes.size(), static_cast<size_t>(round + 1));
        EXPECT_EQ(last->codes.size(), static_cast<size_t>(round + 1));
    }
}

} // namespace
} // namespace skarvel
