/*
 * Pins down the bytes of recorded frames and object table entries, and checks how values are
 * stored by the converters. Written turns a write into bytes, and Tag and the + operator build the
 * bytes to expect or to feed in. Engine objects are written by name, and reading asks a resolver
 * to turn each name back into an object. FrameFailure reads hand-made bytes and hands back the
 * error text, so tests can check what a failure reports.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "audio/CaptureTexts.h"
#include "audio/recording/RecordedFrame.h"
#include "audio/recording/ValueConverters.h"
#include "audio/voices/SoundVoice.h"
#include "core/io/StreamUtil.h"
#include "engine/io/MemoryStream.h"
#include "engine/lang/Exceptions.h"
#include "tests/audio/SoundFixture.h"

namespace skarvel {
namespace {

using Bytes = std::vector<uint8_t>;

// The bytes are taken while the writer is still alive, so this relies on the writer passing its
// output straight to the stream.
template <class F>
Bytes Written(F&& write) {
    engine::MemoryStream stream;
    engine::BinaryWriter writer(stream);
    write(writer);
    return stream.ToArray();
}

// Tags are bare characters in the recording, with neither a length before them nor a zero after.
Bytes Tag(const char* tag) { return Bytes(tag, tag + std::char_traits<char>::length(tag)); }

// The left side is taken by value and extended, so a chain of + leaves the named pieces unchanged
// for reuse.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The failure message of reading bytes as a frame, or "" when it reads.
std::string FrameFailure(const Bytes& bytes, const ObjectResolver& resolve = {}) {
    engine::MemoryStream stream(bytes, false);
    engine::BinaryReader reader(stream);
    // Engine exceptions become text; one of another kind passes through and fails the test.
    try {
        RecordedFrame::Read(reader, resolve);
    } catch (const engine::Exception& error) {
        return error.what();
    }
    return "";
}

class RecordingFormatTest : public testing::SoundTest {};

TEST_F(RecordingFormatTest, AnEmptyFrameIsItsTagTimeFourZeroCountsAndNoPose) {
    RecordedFrame frame;
    frame.Time = 0.5f;
    const Bytes bytes = Written([&](engine::BinaryWriter& w) { RecordedFrame::Write(w, frame); });
    // 0.5 is 0x3F000000 as a float, lowest byte first. The 16 zeros are four 32-bit list counts,
    // and the last byte says that there is no pose.
    const Bytes expected = Tag(CaptureTexts::FrameTag) + Bytes{0x00, 0x00, 0x00, 0x3F} + Bytes(16, 0) + Bytes{0};
    EXPECT_EQ(bytes, expected);

    // Empty lists are written like absent ones and read back absent.
    frame.VoiceEnds.emplace();
    frame.GroupStates.emplace();
    EXPECT_EQ(Written([&](engine::BinaryWriter& w) { RecordedFrame::Write(w, frame); }), bytes);
    engine::MemoryStream stream(bytes, false);
    engine::BinaryReader reader(stream);
    const RecordedFrame back = RecordedFrame::Read(reader, {});
    EXPECT_FLOAT_EQ(back.Time, 0.5f);
    // A count of zero leaves the list unset on reading, so readers must test for a list before
    // using it.
    EXPECT_FALSE(back.VoiceStarts || back.VoiceEnds || back.TransformSamples || back.GroupStates || back.HasPose);
}

TEST_F(RecordingFormatTest, AFullFrameRoundTripsWithObjectsThroughTheResolver) {
    auto voiceTemplate = MakeVoice("Music Voice");
    auto clip = Clip("Hum");
    auto entry = std::make_shared<ClipEntry>();
    entry->Clip = clip;
    entry->Volume = 0.5f;
    entry->FadeOut = 2.0f;
    // The second entry has no clip, which puts an empty clip reference through the round trip too.
    auto settings = Settings({entry, std::make_shared<ClipEntry>()}, 2, true);
    settings->Template = voiceTemplate;
    settings->Group = "Music";
    settings->BeatLength = 0.5f;
    settings->StopOnDetach = false;

    RecordedFrame frame;
    frame.Time = 1.25f;
    AddRecord(frame.VoiceStarts, VoiceStart{7, settings, entry, 0.8f, 1.1f});
    // This start has neither settings nor clip, to show what the format writes in their place.
    AddRecord(frame.VoiceStarts, VoiceStart{8, nullptr, nullptr, 1.0f, 1.0f});
    AddRecord(frame.VoiceEnds, VoiceEnd{3, true});
    AddRecord(frame.TransformSamples, TransformSample{7, {1, 2, 3}, engine::Quaternion::Euler(0, 90, 0)});
    AddRecord(frame.GroupStates, GroupState{"Ambience", 0.25f, true});
    frame.HasPose = true;
    frame.Pose = ListenerPose{{4, 5, 6}, engine::Quaternion::Euler(10, 0, 0)};

    std::vector<std::string> named;
    const auto handler = StreamUtil::ObjectNameWrittenHandler::FromFunction(
        [&](engine::BinaryWriter&, const engine::Ref<engine::Object>&, const std::string& name) { named.push_back(name); });
    StreamUtil::ObjectNameWritten.Add(handler);
    const Bytes bytes = Written([&](engine::BinaryWriter& w) { RecordedFrame::Write(w, frame); });
    // ObjectNameWritten is shared and outlives this test, while the handler refers to the local
    // list, so it has to be removed before the test ends.
    StreamUtil::ObjectNameWritten.Remove(handler);
    // The names come from the settings' template, the clip in the settings' list and the start's
    // own clip. The empty entry and the bare second start write no name.
    EXPECT_EQ(named, (std::vector<std::string>{"Music Voice", "Hum", "Hum"}));

    std::vector<std::string> asked;
    const ObjectResolver resolve = [&](const engine::Type& type, const std::string& name) -> engine::Ref<engine::Object> {
        asked.push_back(type.Name() + ":" + name);
        if (name == "Hum") return clip;
        if (name == "Music Voice") return voiceTemplate;
        return {};
    };
    engine::MemoryStream stream(bytes, false);
    engine::BinaryReader reader(stream);
    const RecordedFrame back = RecordedFrame::Read(reader, resolve);
    // Reading must use up exactly what was written; a field added on one side alone would leave
    // the two out of step.
    EXPECT_EQ(stream.Position(), stream.Length());

    ASSERT_TRUE(back.VoiceStarts);
    ASSERT_EQ(back.VoiceStarts->size(), 2u);
    const VoiceStart& start = (*back.VoiceStarts)[0];
    EXPECT_EQ(start.Id, 7);
    // Settings and clip entries are rebuilt from the bytes as new objects, so they are compared by
    // value. Clips and templates come from the resolver.
    EXPECT_TRUE(start.Settings->Equals(settings.get()));
    EXPECT_TRUE(start.Settings->Template == engine::Ref<VoiceBase>(voiceTemplate));
    EXPECT_TRUE(start.Clip->Equals(entry.get()));
    EXPECT_FLOAT_EQ(start.Volume, 0.8f);
    EXPECT_FLOAT_EQ(start.Pitch, 1.1f);
    // Missing settings and clip went out as the defaults: kind 0 for the clip.
    const VoiceStart& bare = (*back.VoiceStarts)[1];
    const SoundSettings defaults;
    EXPECT_TRUE(bare.Settings->Equals(&defaults));
    EXPECT_TRUE(bare.Clip->Clip.IsEmpty());
    EXPECT_TRUE(bare.Clip->Enabled);

    ASSERT_TRUE(back.VoiceEnds && back.TransformSamples && back.GroupStates);
    EXPECT_EQ((*back.VoiceEnds)[0].Id, 3);
    EXPECT_TRUE((*back.VoiceEnds)[0].Stopped);
    EXPECT_TRUE((*back.TransformSamples)[0].Position == engine::Vector3(1, 2, 3));
    EXPECT_TRUE((*back.TransformSamples)[0].Rotation == engine::Quaternion::Euler(0, 90, 0));
    EXPECT_EQ((*back.GroupStates)[0].Name, "Ambience");
    EXPECT_FLOAT_EQ((*back.GroupStates)[0].Volume, 0.25f);
    EXPECT_TRUE((*back.GroupStates)[0].Muted);
    ASSERT_TRUE(back.HasPose);
    EXPECT_TRUE(back.Pose.Position == engine::Vector3(4, 5, 6));
    // The resolver is asked for the base type VoiceBase, not the template's own class, and once
    // for each written name, so "Hum" is looked up twice.
    EXPECT_EQ(asked, (std::vector<std::string>{"VoiceBase:Music Voice", "AudioClip:Hum", "AudioClip:Hum"}));
}

TEST_F(RecordingFormatTest, BadRecordsFailNamingWhatAndWhere) {
    // Tag and a zero time, 7 bytes in all; the four list counts come next, and each case below
    // picks up from there.
    const Bytes frameHead = Tag(CaptureTexts::FrameTag) + Bytes(4, 0);
    // A start up to the point where its settings name their template: tag, a zero id and the
    // settings' tag. The cases then add the reference's kind, the name's length and the name.
    const Bytes voiceStart = Tag(CaptureTexts::VoiceStartTag) + Bytes(4, 0) + Tag(CaptureTexts::SoundSettingsTag);
    struct Case {
        const char* what;
        Bytes bytes;
        std::vector<std::string> inMessage;
    };
    // The reported position is where the reader stood after the bad value. For the list count that
    // is 3 bytes of tag, 4 of time and 4 of count, so 11. The name length FF FF 03 holds seven
    // bits per byte, 127 + 127 * 128 + 3 * 16384 = 65535, and ends at 7 + 12 + 4 + 3 + 3 = 29. An
    // oversized count or length is refused there, before its contents are read.
    const std::vector<Case> cases = {
        {"a wrong tag", Tag("FRX"), {CaptureTexts::FrameTag, "position 3"}},
        {"a template reference of kind 1", frameHead + Bytes{1, 0, 0, 0} + voiceStart + Bytes{1, 1, 'A'},
         {"position 24"}},
        {"a named template without a resolver", frameHead + Bytes{1, 0, 0, 0} + voiceStart + Bytes{2, 1, 'A'},
         {"VoiceBase", " A", "position 24"}},
        {"a list count of 2^30 in a short file", frameHead + Bytes{0, 0, 0, 0x40} + Bytes(8, 0),
         {"1073741824", "position 11"}},
        {"a group name longer than the file", frameHead + Bytes(12, 0) + Bytes{1, 0, 0, 0} +
                                                  Tag(CaptureTexts::GroupStateTag) + Bytes{0xFF, 0xFF, 0x03, 'G'},
         {"65535", "position 29"}},
    };
    for (const Case& c : cases) {
        const std::string message = FrameFailure(c.bytes);
        ASSERT_FALSE(message.empty()) << c.what;
        for (const std::string& part : c.inMessage) EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
    }
    // A frame cut short ends the read with an end-of-stream error.
    const Bytes whole = Written([](engine::BinaryWriter& w) { RecordedFrame::Write(w, RecordedFrame{}); });
    // Dropping three bytes removes the pose flag and half of the last count, so the read runs out
    // in the middle of a number.
    engine::MemoryStream stream(Bytes(whole.begin(), whole.end() - 3), false);
    engine::BinaryReader reader(stream);
    EXPECT_THROW(RecordedFrame::Read(reader, {}), engine::EndOfStreamError);
}

TEST_F(RecordingFormatTest, ObjectTableEntriesFindRegisteredTypesOnly) {
    for (const auto& [typeName, known] :
         std::vector<std::pair<std::string, bool>>{{"skarvel.SoundVoice", true}, {"skarvel.soundvoice", false},
                                                   {"no.Such", false}}) {
        const Bytes bytes = Written([&](engine::BinaryWriter& w) {
            // The type is left unset on writing because only its name is stored; reading looks the
            // type up from that name.
            ObjectTableEntry::Write(w, ObjectTableEntry{typeName, "Voice", std::nullopt});
        });
        engine::MemoryStream stream(bytes, false);
        engine::BinaryReader reader(stream);
        const ObjectTableEntry entry = ObjectTableEntry::Read(reader);
        EXPECT_EQ(entry.TypeName, typeName);
        EXPECT_EQ(entry.ObjectName, "Voice");
        // The lookup respects case, and an unknown name leaves the type unset instead of failing,
        // with both texts still available.
        EXPECT_EQ(entry.Type.has_value(), known) << typeName;
        if (known) {
            EXPECT_TRUE(*entry.Type == engine::Type::Of<SoundVoice>());
        }
    }
}

// Components are stored under names, three for a vector and four for a rotation. The converter
// table is fixed: Find returns null for a type without a converter, and attempts to add one throw.
TEST(ValueConverters, StoreComponentsByNameAndTheTableCannotChain) {
    const nlohmann::json stored = Vector3Converter::Store({1, 2, 3});
    EXPECT_EQ(stored.size(), 3u);
    EXPECT_TRUE(Vector3Converter::Load(stored) == engine::Vector3(1, 2, 3));
    const engine::Quaternion rotation = engine::Quaternion::Euler(0, 45, 0);
    EXPECT_EQ(QuaternionConverter::Store(rotation).size(), 4u);
    EXPECT_TRUE(QuaternionConverter::Load(QuaternionConverter::Store(rotation)) == rotation);

    EXPECT_TRUE(ValueConverterTable::Find(engine::Type::Of<engine::Vector3>())->ValueType() ==
                engine::Type::Of<engine::Vector3>());
    EXPECT_TRUE(ValueConverterTable::Find(engine::Type::Of<engine::Quaternion>()));
    EXPECT_EQ(ValueConverterTable::Find(engine::Type::Of<float>()), nullptr);
    const Vector3Converter converter;
    EXPECT_THROW(ValueConverterTable::Prepend(converter), engine::NotImplementedError);
    EXPECT_THROW(ValueConverterTable::Append(converter), engine::NotImplementedError);
}

} // namespace
} // namespace skarvel
