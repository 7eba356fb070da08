/*
 * Checks a player that finds sound definitions on an owner and its direct children and plays them
 * by name, ignoring case. Definitions are put in place before the first lookup, since that is when
 * they are gathered. The player then follows the voices it started, which is what IsPlaying and
 * StopAll work on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/players/ObjectSoundPlayer.h"
#include "tests/audio/LogCapture.h"
#include "tests/audio/SoundFixture.h"

namespace skarvel {
namespace {

using engine::Ref;

class ObjectSoundPlayerTest : public testing::SoundTest {
protected:
    // Limit mode 0 lets plays of one name overlap, 1 stops the playing voice in favour of the new
    // one, and 2 refuses the new one. Each tone lasts one second.
    Ref<SoundDefinition> Define(const Ref<engine::GameObject>& object, const std::string& names, int32_t limitMode = 0) {
        auto definition = object->AddComponent<SoundDefinition>();
        definition->Names = names;
        definition->Settings = Settings({ToneEntry(names, 1.0f)});
        definition->Settings->Group = "";
        definition->Settings->LimitMode = limitMode;
        return definition;
    }
};

TEST_F(ObjectSoundPlayerTest, TheOwnerAndItsChildrenRegisterByTheWholeNamesText) {
    auto owner = Make("Door");
    Define(owner, "Creak");
    auto child = Make("Hinge", owner);
    auto later = Define(child, "creak");
    Define(child, "Slam,Bang");
    auto hidden = Make("Hidden", owner);
    Define(hidden, "Hidden");
    hidden->SetActive(false);
    Define(Make("Grandchild", child), "Deep");

    const auto player = std::make_shared<ObjectSoundPlayer>(owner->transform());
    // Capturing begins after the player is made and still sees the replacement warning, so the
    // definitions are gathered at the first lookup and not in the constructor.
    testing::LogCapture log;
    EXPECT_EQ(player->Find("CREAK"), later);
    ASSERT_EQ(log.Entries().size(), 1u) << "the second Creak replaces the first";
    // What remains is "creak" and "slam,bang"; the list of names counts as one key and isn't split
    // at the comma.
    EXPECT_EQ(player->Names().size(), 2u);
    EXPECT_TRUE(player->Has("slam,bang"));
    EXPECT_FALSE(player->Has("Slam"));
    for (const char* missing : {"Hidden", "Deep"}) {
        EXPECT_EQ(player->Find(missing), nullptr);
        EXPECT_EQ(player->Play(missing), nullptr);
    }
    // One replacement warning plus one each for Find and Play on two missing names makes five. Has
    // adds none.
    EXPECT_EQ(log.Entries().size(), 5u);
    EXPECT_NE(log.Entries()[1].Message.find("Door"), std::string::npos);
}

TEST_F(ObjectSoundPlayerTest, VoicesAreTrackedUntilTheyEndAndTheLimitModeRulesOverlaps) {
    auto owner = Make("Machine");
    Define(owner, "Hum");
    Define(owner, "Once", 1);
    Define(owner, "Single", 2);
    const auto player = std::make_shared<ObjectSoundPlayer>(owner->transform());

    auto hum = player->Play("Hum");
    ASSERT_TRUE(hum);
    EXPECT_TRUE(player->Play("Hum"));
    EXPECT_TRUE(player->IsPlaying("hum"));
    EXPECT_NE(hum->Name().find("Machine"), std::string::npos);
    // Just over the tone's one second, so both overlapping voices have run out.
    StepSeconds(1.1);
    EXPECT_FALSE(player->IsPlaying("Hum"));

    auto first = player->Play("Once");
    auto second = player->Play("Once");
    ASSERT_TRUE(second);
    EXPECT_FALSE(first->IsPlaying()) << "the playing one stops first";
    EXPECT_TRUE(player->IsPlaying("Once"));

    EXPECT_TRUE(player->Play("Single"));
    EXPECT_FALSE(player->Play("Single"));
    player->StopAll();
    Step();
    EXPECT_FALSE(player->IsPlaying("Once"));
    EXPECT_FALSE(player->IsPlaying("Single"));
    EXPECT_FALSE(player->IsPlaying("Unknown"));
}

} // namespace
} // namespace skarvel
