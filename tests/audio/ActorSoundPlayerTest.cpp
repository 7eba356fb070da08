/*
 * Checks how an actor's sound player chooses a sound by name, plays it on a pooled voice and gives
 * the voice back. Define puts sound definitions under the actor, and Player then steps the engine
 * so that they register before the module is used. Played turns the settings that a play call
 * returns back into the names they were defined under, so the tests compare words.
 */
#include <gtest/gtest.h>

#include <map>

#include "actors/requests/Request.h"
#include "actors/root/ActorRoot.h"
#include "audio/actor/ActorSoundDefinition.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "audio/voices/VoicePool.h"
#include "tests/audio/LogCapture.h"
#include "tests/audio/SoundFixture.h"

namespace skarvel {
namespace {

using engine::Ref;
using Names = ActorSoundPlayer::Names;

/// Shaped as the actions are: the command word through Name(), the sound name as a field.
struct WordAction {
    std::string Word;
    std::string SoundName;
    std::string Name() const { return Word; }
};

class ActorSoundPlayerTest : public testing::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        actor_ = NewActor();
    }

    Ref<ActorRoot> NewActor() { return Make("Creature")->AddComponent<ActorRoot>(); }

    /// A sound of the actor under the names, with one tone clip; none for no clip at all.
    Ref<ActorSoundDefinition> Define(const std::string& names, float seconds = 1.0f) {
        auto definition = Make(names, actor_->gameObject())->AddComponent<ActorSoundDefinition>();
        definition->Names = names;
        definition->Settings->Group = "";
        // With zero seconds the definition keeps its name but has no clip, which lets a test tell
        // a sound that can't play from a name that isn't registered.
        if (seconds > 0.0f) definition->Settings->Clips = {ToneEntry(names, seconds)};
        // Play calls return the shared settings and not a name, so the address of the settings is
        // the key for finding the name again.
        definition_[definition->Settings.get()] = names;
        return definition;
    }

    /// The actor's player once the definitions made so far went through its set-up.
    std::shared_ptr<ActorSoundPlayer> Player() {
        Step(2);
        return actor_->GetModule<ActorSoundPlayer>();
    }

    /// Which definition's settings played: its names, or "none".
    std::string Played(const std::shared_ptr<SoundSettings>& settings) {
        // Null means that nothing played, while "unknown" stands for settings that Define didn't
        // make.
        if (!settings) return "none";
        auto found = definition_.find(settings.get());
        return found == definition_.end() ? "unknown" : found->second;
    }

    Ref<ActorRoot> actor_;
    std::map<const SoundSettings*, std::string> definition_;
};

TEST_F(ActorSoundPlayerTest, PlayFirstTakesTheFirstRegisteredNameAndNeverFallsBackPastIt) {
    Define("Fall");
    Define("Jump", 0.0f);  // registered, but nothing to play
    auto player = Player();
    // No sound is called land, so the fallback is tried, and it matches without regard to case.
    EXPECT_EQ(Played(player->PlayFirst("land", {"FALL"})), "Fall");
    // Jump is registered, so the search ends there although it has no clip; the fallback is not
    // tried.
    EXPECT_EQ(Played(player->PlayFirst("jump", {"fall"})), "none");
    EXPECT_EQ(Played(player->PlayFirst("nobody")), "none");
    EXPECT_TRUE(player->IsPlaying(player->Sounds["fall"]));
}

TEST_F(ActorSoundPlayerTest, VariantsRunFromAllSuffixesDownToTheBareName) {
    // For the suffixes a and b the cases give the order HitAB, HitB, HitA, Hit: the later suffix
    // goes before the earlier one, and the bare name comes last.
    const struct {
        Names registered;
        std::string expected;
    } cases[] = {
        {{"HitAB", "HitB", "HitA", "Hit"}, "HitAB"},
        {{"HitA", "HitB"}, "HitB"},
        {{"Hit", "HitA"}, "HitA"},
        {{"Hit"}, "Hit"},
        {{"Miss"}, "none"},
    };
    for (const auto& c : cases) {
        // A new actor for each case, so the names of the case before are not registered with it.
        actor_ = NewActor();
        for (const std::string& name : c.registered) Define(name);
        EXPECT_EQ(Played(Player()->PlayVariant("hit", {"a", "b"})), c.expected) << c.expected;
    }

    actor_ = NewActor();
    Define("SmallHitA");
    Define("Hit", 0.0f);
    auto player = Player();
    EXPECT_EQ(Played(player->PlayVariant("Hit", {})), "none") << "registered without a clip: no later variant";
    // The soundless Hit ends its own row of variants, but this form then goes on to the next base
    // name.
    EXPECT_EQ(Played(player->PlayAnyVariant({"Hit", "SmallHit"}, {"A"})), "SmallHitA");
    // No name begins with Big, so the second prefix supplies the sound.
    EXPECT_EQ(Played(player->PlayVariantWithPrefixes("Hit", {"Big", "Small"}, {"A"})), "SmallHitA");
}

TEST_F(ActorSoundPlayerTest, LimitModesRefuseOrRenewAndPrefixedFormsGoOnPastARefusal) {
    auto exclusive = Define("JumpLand");
    // Mode 2 refuses a new start while the sound is playing.
    exclusive->Settings->LimitMode = 2;
    Define("Land");
    auto renewing = Define("Step", 3.0f);
    // Mode 1 starts a new voice and fades the old one out. The clip of 3 s outlasts the fade of 1
    // s, so the old voice goes because of the fade and not because its clip ran out.
    renewing->Settings->LimitMode = 1;
    renewing->Settings->FadeOut = 1.0f;
    auto player = Player();

    EXPECT_EQ(Played(player->PlayPrefixed("Land", "Jump", {""})), "JumpLand");
    EXPECT_EQ(Played(player->PlayPrefixed("Land", "Jump", {""})), "Land") << "the playing exclusive sound refuses";
    // Without prefixes a refusal is final, so the sound that is still playing gives nothing here.
    EXPECT_EQ(Played(player->PlayFirst("Jumpland")), "none");

    const auto steps = player->PlayFirst("Step");
    ASSERT_TRUE(steps);
    // The oldest voice stands at the front; it is kept to show later that the one left over is a
    // different one.
    const Ref<IVoice> first = player->Voices[steps].front();
    EXPECT_EQ(player->PlayFirst("Step"), steps);
    EXPECT_EQ(player->Voices[steps].size(), 2u) << "the first voice fades out beside the new one";
    // Just past the fade of 1 s, while the new voice still has almost 2 s of its clip to play.
    StepSeconds(1.1);
    ASSERT_EQ(player->Voices[steps].size(), 1u);
    EXPECT_FALSE(player->Voices[steps].front() == first);
}

TEST_F(ActorSoundPlayerTest, AVoiceThatCannotStartNeitherCountsAsPlayingNorStaysOutOfThePool) {
    auto lone = Define("Call");
    // Exclusive on purpose: if the failed start counted as playing, the last call of this test
    // would be refused.
    lone->Settings->LimitMode = 2;
    auto player = Player();
    actor_->gameObject()->SetActive(false);
    testing::LogCapture warnings;
    EXPECT_FALSE(player->Play(lone->Settings)) << "an inactive actor's voice cannot start";
    EXPECT_FALSE(player->IsPlaying(lone->Settings));
    Step();
    // The voice taken for the failed start has to be back among the free ones.
    EXPECT_EQ(VoicePool::Instance()->FreeVoices.begin()->second.size(), 1u);
    actor_->gameObject()->SetActive(true);
    EXPECT_EQ(player->Play(lone->Settings), lone->Settings) << "the exclusive sound is not blocked";
}

TEST_F(ActorSoundPlayerTest, ActionFormsChooseBySoundNameOrCommandWord) {
    for (const char* name : {"Jump", "Roar", "Fall", "JumpLand", "AnyLand", "RoarLand", "JumpHard", "AnyLandHard"})
        Define(name);
    auto player = Player();
    // The actions roar and missing carry a sound name, which takes the place of the command word;
    // jump and unknown go by the word. No sound is registered for crawl or whisper.
    const WordAction jump{"jump", ""}, roar{"jump", "roar"}, unknown{"crawl", ""}, missing{"jump", "whisper"};
    // A given sound name rules out the simple form's fallback: missing yields nothing although
    // Fall is there, while unknown does reach Fall. The variant forms still drop suffixes, so roar
    // with Hard plays Roar because there is no RoarHard.
    const struct {
        const char* form;
        std::function<std::shared_ptr<SoundSettings>()> play;
        std::string expected;
    } cases[] = {
        {"simple, word", [&] { return player->PlayDescriptorSimple(jump, {"Fall"}); }, "Jump"},
        {"simple, fallback", [&] { return player->PlayDescriptorSimple(unknown, {"Fall"}); }, "Fall"},
        {"simple, sound name", [&] { return player->PlayDescriptorSimple(roar, {"Fall"}); }, "Roar"},
        {"simple, no fallback for a sound name", [&] { return player->PlayDescriptorSimple(missing, {"Fall"}); },
         "none"},
        {"prefixed, word", [&] { return player->PlayDescriptorPrefixed("Land", jump, {"Any"}); }, "JumpLand"},
        {"prefixed, fallback", [&] { return player->PlayDescriptorPrefixed("Land", unknown, {"Any"}); }, "AnyLand"},
        {"prefixed, sound name", [&] { return player->PlayDescriptorPrefixed("Land", roar, {"Any"}); }, "RoarLand"},
        {"variant", [&] { return player->PlayDescriptor(jump, {"Hard"}); }, "JumpHard"},
        {"variant, sound name", [&] { return player->PlayDescriptor(roar, {"Hard"}); }, "Roar"},
        {"variant with prefixes", [&] { return player->PlayDescriptorWithPrefixes("Land", unknown, {"Any"}, {"Hard"}); },
         "AnyLandHard"},
        {"variant with prefixes, sound name",
         [&] { return player->PlayDescriptorWithPrefixes("Land", roar, {"Any"}, {"Hard"}); }, "RoarLand"},
    };
    for (const auto& c : cases) EXPECT_EQ(Played(c.play()), c.expected) << c.form;

    EXPECT_EQ(ActorSoundPlayer::SoundNameOf(jump), "jump");
    EXPECT_EQ(ActorSoundPlayer::SoundNameOf(roar), "roar");
}

TEST_F(ActorSoundPlayerTest, TheSilentNameInAnyCasePlaysNothingThroughEveryForm) {
    // Sounds called Silent and SilentLand are registered on purpose, so that silence below comes
    // from the name being special and not from a missing sound.
    for (const char* name : {"Jump", "JumpLand", "Fall", "Silent", "SilentLand"}) Define(name);
    auto player = Player();
    for (const char* silent : {"silent", "SILENT", "Silent"}) {
        const WordAction action{"jump", silent};
        EXPECT_TRUE(ActorSoundPlayer::IsNoneName(action));
        EXPECT_EQ(ActorSoundPlayer::SoundNameOf(action), "");
        EXPECT_FALSE(player->PlayDescriptorSimple(action, {"Fall"})) << silent;
        EXPECT_FALSE(player->PlayDescriptorPrefixed("Land", action, {""})) << silent;
        EXPECT_FALSE(player->PlayDescriptor(action, {"Land"})) << silent;
        EXPECT_FALSE(player->PlayDescriptorWithPrefixes("Land", action, {""}, {})) << silent;
    }
    // Looks at the voices too, so a form that started a sound but returned nothing would be
    // caught.
    for (const auto& entry : player->Voices) EXPECT_TRUE(entry.Value.empty());
}

TEST_F(ActorSoundPlayerTest, StopContinuousReadsTheRequestsSoundAndStopsOnlyAContinuousOne) {
    auto engineSound = Define("Engine");
    engineSound->Settings->Continuous = true;
    Define("Bang");
    auto player = Player();
    // A request carries the settings of the sound it started; the silent one is left without a
    // sound, and stopping it must do nothing.
    Request running, oneShot, silent;
    running.Sound = engine::Box(player->PlayFirst("Engine"));
    oneShot.Sound = engine::Box(player->PlayFirst("Bang"));
    player->StopContinuous(silent);
    player->StopContinuous(oneShot);
    EXPECT_TRUE(player->IsPlaying(engineSound->Settings));
    EXPECT_TRUE(player->IsPlaying(oneShot.Sound.As<std::shared_ptr<SoundSettings>>()));
    // The same call that left the one-shot alone stops this sound, because its settings are marked
    // continuous.
    player->StopContinuous(running);
    EXPECT_FALSE(player->IsPlaying(engineSound->Settings));
    EXPECT_TRUE(player->IsPlaying(oneShot.Sound.As<std::shared_ptr<SoundSettings>>())) << "a one-shot plays out";
}

TEST_F(ActorSoundPlayerTest, ANameOfTwoDefinitionsAnswersTheLaterAndLeavesWithEither) {
    auto first = Define("Roar");
    // One definition can hold several names, separated by commas; here the second one repeats roar
    // in another case.
    auto second = Define("Growl,roar");
    // Has to be in place before Player steps the engine, since the warning about the shared name
    // comes when the definitions register.
    testing::LogCapture warnings;
    auto player = Player();
    EXPECT_EQ(warnings.Entries().size(), 1u);
    EXPECT_EQ(player->Sounds["ROAR"], second->Settings);

    // Roar goes away although it answered with the second definition's settings, while growl,
    // which the first doesn't share, stays.
    first->set_enabled(false);
    EXPECT_FALSE(player->Sounds.ContainsKey("roar"));
    EXPECT_TRUE(player->Sounds.ContainsKey("growl"));
    first->set_enabled(true);
    EXPECT_EQ(player->Sounds["roar"], first->Settings) << "enabled again, it registers again";
    // Now roar belongs to the first definition, and disabling the second still takes it away along
    // with growl.
    second->set_enabled(false);
    EXPECT_FALSE(player->Sounds.ContainsKey("roar"));
    EXPECT_FALSE(player->Sounds.ContainsKey("growl"));
}

TEST_F(ActorSoundPlayerTest, ADetachedVoiceOutlivesItsActorAndStillGoesBackToThePool) {
    // Away from the origin, so the check after detaching can tell a kept world position from a
    // reset one.
    actor_->transform()->set_position(engine::Vector3(5.0f, 0.0f, 0.0f));
    Define("Howl", 0.5f);
    auto player = Player();
    const auto howl = player->PlayFirst("Howl");
    ASSERT_TRUE(howl);
    // Kept in the test, because the player's own lists can't be asked once the actor is gone.
    const Ref<IVoice> voice = player->Voices[howl].back();
    player->DetachVoice(howl);
    EXPECT_FALSE(voice->Component()->transform()->parent());
    EXPECT_EQ(voice->Component()->transform()->position().x, 5.0f);
    EXPECT_TRUE(player->IsPlaying(howl)) << "a detached voice stays the sound's";

    engine::Object::Destroy(actor_->gameObject());
    // Gives up the test's own hold on the module, so that it doesn't keep the player alive beyond
    // the actor.
    player.reset();
    Step();
    ASSERT_TRUE(voice);
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_GT(MixedPeak(), 0.4f);
    // Longer than the clip of 0.5 s, so the voice ends by itself with no actor left to stop it.
    StepSeconds(0.7);
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_TRUE(voice->Component()->transform()->parent() == VoicePool::Instance()->transform());
}

TEST_F(ActorSoundPlayerTest, AnEndedVoiceLeavesItsSoundAndGoesBackToThePool) {
    Define("Yelp", 0.2f);
    auto player = Player();
    const auto yelp = player->PlayFirst("Yelp");
    const Ref<IVoice> voice = player->Voices[yelp].back();
    EXPECT_TRUE(voice->Component()->transform()->parent() == actor_->transform());
    // Twice the length of the clip, which leaves time for the ended voice to be collected.
    StepSeconds(0.4);
    EXPECT_FALSE(player->IsPlaying(yelp));
    EXPECT_TRUE(player->Voices.ContainsKey(yelp)) << "the list stays, empty";
    // The sound's list is empty by now, so detaching and stopping find no voice, and the one in
    // the pool must stay where it is.
    player->DetachVoice(yelp);
    player->Stop(yelp);
    EXPECT_TRUE(voice->Component()->transform()->parent() == VoicePool::Instance()->transform());
}

} // namespace
} // namespace skarvel
