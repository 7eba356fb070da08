/*
 * Checks that sound files become clips of interleaved floats, and that clips work as assets, scene
 * references and writable buffers. WAV files come from the content folder set in SetUp, while FLAC
 * and Ogg bytes are encoded on the spot with libsndfile and passed straight to AudioClip::Decode.
 * The last test follows a write to a clip through a playing source to the mixed output.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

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
    // The last value is the largest 16-bit sample over 32768, so positive full scale stays just
    // under 1.
    EXPECT_EQ(data, (std::vector<float>{0.0f, 0.5f, -0.5f, 32767.0f / 32768.0f}));
}

// A stereo sine written by libsndfile in a format, as the bytes of a file.
std::string EncodedSine(int format, int32_t frames) {
    const auto path = std::filesystem::temp_directory_path() / ("skarvel-audio-test-" + std::to_string(format));
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // An empty string reports that the file could not be opened; the caller asserts that it got
    // bytes.
    if (!file) return {};
    std::vector<float> samples;
    for (int32_t i = 0; i < frames; ++i) {
        const auto value = static_cast<float>(0.5 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / 44100.0));
        samples.push_back(value);
        // The right channel is the left one negated, so swapped or merged channels show up as
        // large errors.
        samples.push_back(-value);
    }
    // This call counts frames, not floats: the vector holds twice as many values as the number
    // passed.
    sf_writef_float(file, samples.data(), frames);
    // Closing completes the file, so it must come before the bytes are read back.
    sf_close(file);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(path);
    return bytes.str();
}

TEST_F(AudioClipTest, FlacAndOggFilesDecodeToo) {
    struct Case {
        const char* name;
        int format;
        float tolerance;
    };
    // FLAC is lossless, so its error stays within two 16-bit steps (2 / 32768); Vorbis is lossy
    // and gets a far wider margin.
    for (const Case& c : {Case{"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1.0f / 16384.0f},
                          Case{"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.05f}}) {
        SCOPED_TRACE(c.name);
        const std::string bytes = EncodedSine(c.format, 4410);
        ASSERT_FALSE(bytes.empty());
        auto clip = AudioClip::Decode(std::string("sounds/sine.") + c.name, bytes);
        EXPECT_EQ(clip->name(), "sine");
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_EQ(clip->channels(), 2);
        ASSERT_EQ(clip->samples(), 4410);
        std::vector<float> data(4410 * 2);
        clip->GetData(data, 0);
        float worst = 0.0f;
        for (int32_t i = 0; i < 4410; ++i) {
            const auto value = static_cast<float>(0.5 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / 44100.0));
            // Tracks the largest error over both channels. The right one holds -value, so adding
            // value gives its error.
            worst = std::max({worst, std::fabs(data[2 * i] - value), std::fabs(data[2 * i + 1] + value)});
        }
        EXPECT_LT(worst, c.tolerance);
    }
}

TEST_F(AudioClipTest, AnUndecodableFileIsAContentErrorNamingItAndASceneUsingItLoadsNothing) {
    try {
        Assets::Load("broken.wav");
        FAIL() << "a broken sound was accepted";
    } catch (const SceneFileError& error) {
        EXPECT_EQ(error.file(), "broken.wav");
        EXPECT_NE(std::string(error.what()).find("broken.wav"), std::string::npos) << error.what();
    }
    // A valid scene is made active first, so that the failed load has something to leave
    // untouched. Unlike Assets::Load above, LoadScene does not throw here: it returns an invalid
    // scene and logs a single error naming the sound.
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
    // The copied source refers to the same clip as the original.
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
    // Offsets count frames, not floats. The write put 1, 2 in frame 1, 3, 4 in frame 2 and 5, 6 in
    // frame 0, so reading from frame 2 gives 3, 4, then wraps to 5, 6 and 1, 2.
    clip->GetData(read, 2);
    EXPECT_EQ(read, (std::vector<float>{3, 4, 5, 6, 1, 2}));
    // Zero frames, zero channels and a zero frequency are each refused.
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
    // Each step mixes 800 frames, so index 799 is the last frame mixed before the write and index
    // 800 the first one after it.
    ASSERT_EQ(left.size(), 1600u);
    EXPECT_EQ(left[799], 0.25f);
    EXPECT_EQ(left[800], 0.75f);
}

} // namespace
} // namespace engine::testing
