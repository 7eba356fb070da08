#include <gtest/gtest.h>

#include "audio/voices/VoicePool.h"
#include "core/log/LogLevel.h"
#include "tests/audio/LogCapture.h"
#include "tests/audio/SoundFixture.h"
#include "tests/audio/VoiceRecorder.h"

namespace skarvel {
namespace {

using engine::Ref;

class VoicePoolTest : public testing::SoundTest {
protected:
    Ref<VoicePool> Pool() { return VoicePool::Instance(); }
};

TEST_F(VoicePoolTest, TheDefaultTemplateIsClonedAndAReleasedVoiceComesBackAFrameLater) {
    auto first = Pool()->Acquire({}).As<VoiceBase>();
    auto second = Pool()->Acquire({}).As<VoiceBase>();
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(Pool()->DefaultTemplate);
    EXPECT_FALSE(first == Pool()->DefaultTemplate);
    EXPECT_TRUE(first->GetComponent<engine::AudioSource>());

    Pool()->Release({}, first);
    Pool()->Release({}, first);  // twice in one frame: filed once
    auto sameFrame = Pool()->Acquire({}).As<VoiceBase>();
    EXPECT_FALSE(sameFrame == first);
    Step();
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(Pool()->FreeVoices[Pool()->DefaultTemplate].size(), 1u);
    auto reused = Pool()->Acquire({}).As<VoiceBase>();
    EXPECT_TRUE(reused == first);
    EXPECT_TRUE(reused->gameObject()->activeSelf());
    EXPECT_FALSE(reused->transform()->parent());
}

TEST_F(VoicePoolTest, ADisabledVoiceHandedBackIsDroppedWithAnInformationEntry) {
    auto voice = Pool()->Acquire({}).As<VoiceBase>();
    voice->set_enabled(false);
    testing::LogCapture entries(LogLevel::Info);
    Pool()->Release({}, voice);
    Step();
    EXPECT_TRUE(Pool()->FreeVoices[Pool()->DefaultTemplate].empty());
    ASSERT_EQ(entries.Entries().size(), 1u);
    EXPECT_EQ(entries.Entries()[0].Level, LogLevel::Info);
}

TEST_F(VoicePoolTest, AnEndedHandlerAddedAfterTheEndFiresAtTheNextEnd) {
    auto voice = MakeVoice();
    auto recorder = std::make_shared<testing::VoiceRecorder>();
    auto entry = ToneEntry("a", 0.1f);
    voice->PlayClip(entry, "", 1.0f, 1.0f);
    voice->Stop(true);
    recorder->Watch(*voice);
    EXPECT_TRUE(recorder->ends.empty());
    voice->PlayClip(entry, "", 1.0f, 1.0f);
    voice->Stop(true);
    EXPECT_EQ(recorder->ends, (std::vector<testing::EndRecord>{{true, true}}));
    voice->PlayClip(entry, "", 1.0f, 1.0f);
    voice->Stop(true);
    EXPECT_EQ(recorder->ends.size(), 1u);
}

TEST_F(VoicePoolTest, TheVolumeCurveMeetsItsFixedPoints) {
    EXPECT_EQ(VoiceBase::VolumeCurve(0.0f), 0.0f);
    EXPECT_NEAR(VoiceBase::VolumeCurve(0.1f), 0.0056238f, 2e-6f);
    EXPECT_NEAR(VoiceBase::VolumeCurve(0.0999999f), 0.0056238f, 2e-6f);
    EXPECT_NEAR(VoiceBase::VolumeCurve(0.1000001f), 0.0056238f, 2e-6f);
    EXPECT_NEAR(VoiceBase::VolumeCurve(0.5f), 0.05625f, 2e-5f);
    EXPECT_NEAR(VoiceBase::VolumeCurve(1.0f), 1.00054f, 2e-5f);
}

} // namespace
} // namespace skarvel
