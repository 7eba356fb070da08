#include <gtest/gtest.h>

#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneFileError.h"
#include "engine/scene/SceneManager.h"
#include "engine/lang/Exceptions.h"
#include "tests/engine/audio/AudioFixture.h"

namespace engine::testing {
namespace {

class AudioClipTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        ContentFolder::set_Root("tests/engine/audio/content");
    }
};

TEST_F(AudioClipTest, ASoundFileDecodesIntoInterleavedFloats) {
    auto clip = Assets::Load("tone.wav").As<AudioClip>();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->samples(), 4);
    EXPECT_FLOAT_EQ(clip->length(), 4.0f / 8000.0f);
    std::vector<float> data(4);
    ASSERT_TRUE(clip->GetData(data, 0));
    EXPECT_EQ(data, (std::vector<float>{0.0f, 0.5f, -0.5f, 32767.0f / 32768.0f}));
}

TEST_F(AudioClipTest, AnUndecodableFileIsAContentErrorNamingItAndASceneUsingItLoadsNothing) {
    try {
        Assets::Load("broken.wav");
        FAIL() << "a broken sound was accepted";
    } catch (const SceneFileError& error) {
        EXPECT_EQ(error.file(), "broken.wav");
        EXPECT_NE(std::string(error.what()).find("broken.wav"), std::string::npos) << error.what();
    }
    SceneManager::LoadScene("Voices");
    const Scene voices = SceneManager::GetActiveScene();
    const Scene broken = SceneManager::LoadScene("BrokenSound");
    EXPECT_FALSE(broken.IsValid());
    EXPECT_TRUE(SceneManager::GetActiveScene() == voices);
    EXPECT_FALSE(GameObject::Find("Fine"));
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("broken.wav"), std::string::npos) << errors[0].message;
}

TEST_F(AudioClipTest, SceneFieldsReferToClipsByPath) {
    SceneManager::LoadScene("Voices");
    auto source = GameObject::Find("Voice")->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->clip() == Assets::Load("tone.wav"));
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->pitch(), 1.5f);
    EXPECT_FALSE(source->isPlaying());
    auto copy = Object::Instantiate(source);
    EXPECT_TRUE(copy->clip() == source->clip());
}

TEST_F(AudioClipTest, GetAndSetDataWrapAroundAndCreateChecksItsSizes) {
    auto clip = AudioClip::Create("stereo", 3, 2, 22050, false);
    EXPECT_EQ(clip->samples(), 3);
    const std::vector<float> written{1, 2, 3, 4, 5, 6};  // from frame 1: the last frame wraps to frame 0
    ASSERT_TRUE(clip->SetData(written, 1));
    std::vector<float> read(6);
    clip->GetData(read, 0);
    EXPECT_EQ(read, (std::vector<float>{5, 6, 1, 2, 3, 4}));
    clip->GetData(read, 2);
    EXPECT_EQ(read, (std::vector<float>{3, 4, 5, 6, 1, 2}));
    EXPECT_THROW(AudioClip::Create("empty", 0, 1, 48000, false), ArgumentOutOfRangeError);
    EXPECT_THROW(AudioClip::Create("none", 10, 0, 48000, false), ArgumentOutOfRangeError);
    EXPECT_THROW(AudioClip::Create("still", 10, 1, 0, false), ArgumentOutOfRangeError);
}

TEST_F(AudioClipTest, WritingAPlayingClipReachesItsSourceAtTheNextFrame) {
    auto clip = MakeClip(48000, 48000, [](int32_t) { return 0.25f; });
    auto source = MakeSource(clip);
    source->Play();
    Step();
    std::vector<float> louder(48000, 0.75f);
    clip->SetData(louder, 0);
    Step();
    const auto left = Channel(Output(), 0);
    ASSERT_EQ(left.size(), 1600u);
    EXPECT_EQ(left[799], 0.25f);
    EXPECT_EQ(left[800], 0.75f);
}

} // namespace
} // namespace engine::testing
