/*
 * Tests the helpers that store vectors, names, tags, compact integers and lists in a binary stream
 * and read them back. Most cases fix the exact bytes, so the stored format cannot change
 * unnoticed. Failing reads are checked for the error type and often for the position at which the
 * stream stops, since a caller relies on both to locate bad data. Object names go through a
 * process-wide event when written and through a resolver function when read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/io/StreamUtil.h"
#include "engine/io/MemoryStream.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/Type.h"

namespace skarvel {
namespace {

using Bytes = std::vector<uint8_t>;

// The smallest engine object that has a name, enough for writing and resolving references.
class Prop : public engine::Object {
public:
    explicit Prop(std::string name) : Object(std::move(name)) {}
};

// Writes through a fresh writer and returns the bytes.
template <class F>
Bytes Written(F&& write) {
    engine::MemoryStream stream;
    engine::BinaryWriter writer(stream);
    write(writer);
    return stream.ToArray();
}

// Subscribes a recording handler for the test's lifetime; the event is process-wide.
class ObjectNameWrittenTest : public testing::Test {
protected:
    // The same handler object is added and later removed. Its lambda captures the fixture, so a
    // subscription outliving the test would call into a destroyed object.
    void SetUp() override { StreamUtil::ObjectNameWritten += handler; }
    void TearDown() override { StreamUtil::ObjectNameWritten -= handler; }

    struct Call {
        // Kept for comparing identity; it points to a local writer of the test and is valid just
        // as long as that one.
        engine::BinaryWriter* writer;
        engine::Ref<engine::Object> object;
        std::string name;
    };
    std::vector<Call> calls;
    StreamUtil::ObjectNameWrittenHandler handler = StreamUtil::ObjectNameWrittenHandler::FromFunction(
        [this](engine::BinaryWriter& writer, const engine::Ref<engine::Object>& object, const std::string& name) {
            calls.push_back({&writer, object, name});
        });
};

TEST(StreamUtil, VectorsAndRotationsAreFloatsInComponentOrder) {
    // Floats are stored low byte first: 1.0f is 0x3F800000 and becomes 00 00 80 3F.
    EXPECT_EQ(Written([](auto& w) { StreamUtil::WriteVector3(w, {1, 2, 3}); }),
              (Bytes{0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40}));

    engine::MemoryStream stream;
    engine::BinaryWriter writer(stream);
    StreamUtil::WriteQuaternion(writer, {0.5f, -1.0f, 2.0f, 4.0f});
    StreamUtil::WriteVector3(writer, {-0.25f, 8.0f, 1e-3f});
    // Four floats and three floats of 4 bytes each make 28.
    EXPECT_EQ(stream.ToArray().size(), 28u);
    EXPECT_EQ(stream.ToArray()[12], 0x00); // w comes last: 4.0f = 00 00 80 40
    EXPECT_EQ(stream.ToArray()[15], 0x40);

    stream.set_Position(0);
    engine::BinaryReader reader(stream);
    const engine::Quaternion q = StreamUtil::ReadQuaternion(reader);
    // Comparing the plain floats is exact, so a small error cannot hide behind a tolerant vector
    // comparison.
    EXPECT_EQ((std::vector<float>{q.x, q.y, q.z, q.w}), (std::vector<float>{0.5f, -1.0f, 2.0f, 4.0f}));
    const engine::Vector3 v = StreamUtil::ReadVector3(reader);
    EXPECT_EQ((std::vector<float>{v.x, v.y, v.z}), (std::vector<float>{-0.25f, 8.0f, 1e-3f}));
    // All 28 bytes are used up, so a further read has to fail.
    EXPECT_THROW(StreamUtil::ReadVector3(reader), engine::EndOfStreamError);
}

TEST_F(ObjectNameWrittenTest, LiveObjectWritesItsNameThenTellsTheHandlers) {
    auto box = std::make_shared<Prop>("Box");
    engine::MemoryStream stream;
    engine::BinaryWriter writer(stream);
    StreamUtil::WriteObjectName(writer, engine::Ref<Prop>(box));
    // The marker 2 comes first, then the length 3, then the characters.
    EXPECT_EQ(stream.ToArray(), (Bytes{0x02, 0x03, 0x42, 0x6F, 0x78}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].writer, &writer);
    EXPECT_TRUE(calls[0].object == engine::Ref<Prop>(box));
    EXPECT_EQ(calls[0].name, "Box");
}

TEST_F(ObjectNameWrittenTest, NullOrDestroyedObjectWritesZeroAndTellsNobody) {
    auto gone = std::make_shared<Prop>("Gone");
    // The shared pointer still holds the object, but its state is dead. The writer must therefore
    // look at the life state and not just at the pointer.
    engine::ObjectLife::SetState(*gone, engine::Object::LifeState::Dead);
    EXPECT_EQ(Written([&](auto& w) { StreamUtil::WriteObjectName(w, engine::Ref<Prop>(gone)); }), (Bytes{0x00}));
    EXPECT_EQ(Written([&](auto& w) { StreamUtil::WriteObjectName(w, nullptr); }), (Bytes{0x00}));
    EXPECT_TRUE(calls.empty());
}

TEST(StreamUtil, CharsAreWrittenBareAndCountedInUtf8) {
    // No length goes in front, so the reader has to know the expected text beforehand.
    EXPECT_EQ(Written([](auto& w) { StreamUtil::WriteChars(w, "REC1"); }), (Bytes{'R', 'E', 'C', '1'}));
    EXPECT_TRUE(Written([](auto& w) { StreamUtil::WriteChars(w, ""); }).empty());
    EXPECT_EQ(StreamUtil::ByteCount("REC1"), 4);
    // Two-, three- and four-byte characters (the last two outside the 16-bit range), and ill-formed bytes.
    for (const char* tag : {"\xC3\xA9t\xE2\x82\xAC", "A\xF0\x9F\x98\x80", "\xF0\x9F\x8E\xB2\xF0\x9F\x98\x80!", "bad\xFF"}) {
        SCOPED_TRACE(tag);
        const Bytes bytes = Written([&](auto& w) { StreamUtil::WriteChars(w, tag); });
        // The count is compared with the bytes really written and not with the length of the
        // literal, so it must follow the writer's treatment of the ill-formed byte too.
        EXPECT_EQ(static_cast<int32_t>(bytes.size()), StreamUtil::ByteCount(tag));
        engine::MemoryStream stream(bytes, false);
        engine::BinaryReader reader(stream);
        EXPECT_NO_THROW(StreamUtil::ExpectChars(reader, tag));
        EXPECT_EQ(stream.Position(), static_cast<int64_t>(bytes.size()));
    }
}

TEST(StreamUtil, ExpectCharsTellsCharactersOutsideThe16BitRangeApart) {
    const Bytes emoji = Written([](auto& w) { StreamUtil::WriteChars(w, "\xF0\x9F\x98\x80"); });
    // The expected text differs from the stream in its first character. In UTF-16 the two emoji
    // share their first unit, so comparing a single 16-bit unit would take them for equal.
    struct Case {
        Bytes stream;
        const char* expected;
        int64_t position;  // after the mismatching character
    };
    for (const Case& c : {Case{emoji, "\xF0\x9F\x98\x81", 4}, Case{Bytes{'A', 'B'}, "\xF0\x9F\x98\x80", 1},
                          Case{emoji, "A", 4}}) {
        engine::MemoryStream stream(c.stream, false);
        engine::BinaryReader reader(stream);
        EXPECT_THROW(StreamUtil::ExpectChars(reader, c.expected), engine::Exception) << c.expected;
        // The mismatching character is consumed whole: 4 bytes for an emoji, 1 for 'A'.
        EXPECT_EQ(stream.Position(), c.position) << c.expected;
    }
}

TEST(StreamUtil, ExpectCharsStopsAtTheFirstMismatchAndNamesThePosition) {
    engine::MemoryStream stream(Bytes{'H', 'D', 'X', 'R', '!'}, false);
    engine::BinaryReader reader(stream);
    try {
        // 'H' and 'D' match, and 'X' is read before it is found to differ from 'R', so the
        // position is 3.
        StreamUtil::ExpectChars(reader, "HDRR");
        FAIL() << "no error";
    } catch (const engine::Exception& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("HDRR"), std::string::npos) << message;
        // The message has to end with the position, which is one digit here.
        EXPECT_EQ(message.substr(message.size() - 1), "3") << message;
    }
    EXPECT_EQ(stream.Position(), 3);

    stream.set_Position(0);
    StreamUtil::ExpectChars(reader, "");
    EXPECT_EQ(stream.Position(), 0);
    StreamUtil::ExpectChars(reader, "HD");
    EXPECT_EQ(stream.Position(), 2);
    // 'R' and the first '!' match, and the stream ends before the second '!', which is an
    // end-of-stream error and not a mismatch.
    stream.set_Position(3);
    EXPECT_THROW(StreamUtil::ExpectChars(reader, "R!!"), engine::EndOfStreamError);
}

TEST(StreamUtil, SevenBitIntegers) {
    // Seven bits go into each byte, lowest first, and the top bit says that more follow. 300 has
    // the low bits 0x2C, written as 0xAC, and the rest is 2. The bits of -1 count as unsigned, so
    // it takes five bytes, the last with the four remaining ones.
    const struct {
        int32_t value;
        Bytes bytes;
    } cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Written([&](auto& w) { StreamUtil::Write7BitEncodedInt(w, c.value); }), c.bytes);
        engine::MemoryStream stream(c.bytes, false);
        engine::BinaryReader reader(stream);
        EXPECT_EQ(StreamUtil::Read7BitEncodedInt(reader), c.value);
    }
    // Five continuation bytes already cover 35 bits, more than an int32 holds, so the terminating
    // sixth byte does not rescue it.
    engine::MemoryStream tooLong(Bytes{0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, false);
    engine::BinaryReader reader(tooLong);
    EXPECT_THROW(StreamUtil::Read7BitEncodedInt(reader), engine::FormatError);
}

// An item takes a single byte in these tests, so the values must stay within 0 to 255 to survive
// the round trip.
auto WriteByteItem = [](engine::BinaryWriter& w, const int& item) { w.Write(static_cast<uint8_t>(item)); };
auto ReadByteItem = [](engine::BinaryReader& r) { return static_cast<int>(r.ReadByte()); };

TEST(StreamUtil, ListsAreCountedAndAbsentEqualsEmpty) {
    // A list starts with a 4-byte count, low byte first. Absent and empty lists both store a zero,
    // and reading that gives an absent list, so an empty one does not come back as such.
    const Bytes zero{0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(Written([](auto& w) { StreamUtil::WriteList<int>(w, std::nullopt, WriteByteItem); }), zero);
    EXPECT_EQ(Written([](auto& w) { StreamUtil::WriteList<int>(w, std::vector<int>{}, WriteByteItem); }), zero);
    engine::MemoryStream empty(zero, false);
    engine::BinaryReader emptyReader(empty);
    EXPECT_EQ(StreamUtil::ReadList<int>(emptyReader, ReadByteItem), std::nullopt);

    const Bytes three{0x03, 0x00, 0x00, 0x00, 0x0A, 0x0B, 0x0C};
    EXPECT_EQ(Written([](auto& w) { StreamUtil::WriteList<int>(w, std::vector<int>{10, 11, 12}, WriteByteItem); }), three);
    engine::MemoryStream stream(three, false);
    engine::BinaryReader reader(stream);
    EXPECT_EQ(StreamUtil::ReadList<int>(reader, ReadByteItem), (std::vector<int>{10, 11, 12}));
}

TEST(StreamUtil, ListWriterFailures) {
    std::vector<int> list{1, 2, 3};
    engine::MemoryStream stream;
    engine::BinaryWriter writer(stream);
    EXPECT_THROW(StreamUtil::WriteList<int>(writer, list, nullptr), engine::NullReferenceError);
    // The count is written before the missing item writer is noticed, so these four bytes remain
    // in the stream.
    EXPECT_EQ(stream.ToArray(), (Bytes{0x03, 0x00, 0x00, 0x00}));

    engine::MemoryStream grown;
    engine::BinaryWriter grownWriter(grown);
    // The callback extends the list while it is being written. The change is noticed before the
    // second item, leaving a stream that promises three items and holds one.
    EXPECT_THROW(StreamUtil::WriteList<int>(grownWriter, list,
                                            [&](engine::BinaryWriter& w, const int& item) {
                                                list.push_back(item);
                                                WriteByteItem(w, item);
                                            }),
                 engine::InvalidOperationError);
    EXPECT_EQ(grown.ToArray(), (Bytes{0x03, 0x00, 0x00, 0x00, 0x01}));
}

TEST(StreamUtil, UntrustedListCountsFailWithoutReadingOrAllocatingAhead) {
    // Checks where the stream stood at the failure, then throws again so that the caller can test
    // the error type. Items take 4 bytes in the stream.
    const auto read = [](const Bytes& bytes, int64_t endsAt) {
        engine::MemoryStream stream(bytes, false);
        engine::BinaryReader reader(stream);
        const auto readItem = [](engine::BinaryReader& r) { return std::to_string(r.ReadInt32()); };
        try {
            StreamUtil::ReadList<std::string>(reader, readItem);
        } catch (...) {
            EXPECT_EQ(stream.Position(), endsAt);
            throw;
        }
    };
    // A count of int32 max (or 2^30) with room for two items is refused before any item is read or
    // reserved for, naming the position (2^31 strings would not fit in memory).
    EXPECT_THROW(read(Bytes{0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0, 2, 0, 0, 0}, 4), engine::FormatError);
    EXPECT_THROW(read(Bytes{0x00, 0x00, 0x00, 0x40, 1, 0, 0, 0, 2, 0, 0, 0}, 4), engine::FormatError);
    // Two items claimed, one there: the second read fails.
    EXPECT_THROW(read(Bytes{0x02, 0x00, 0x00, 0x00, 1, 0, 0, 0}, 8), engine::EndOfStreamError);
    // Read as a signed number this count is -1, which is reported as an argument error once its
    // four bytes are read.
    EXPECT_THROW(read(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}, 4), engine::ArgumentOutOfRangeError);
    // Half a count is there; both bytes are consumed before the end is noticed.
    EXPECT_THROW(read(Bytes{0x01, 0x00}, 2), engine::EndOfStreamError);

    engine::MemoryStream stream(Bytes{0x01, 0x00, 0x00, 0x00, 0x05}, false);
    engine::BinaryReader reader(stream);
    EXPECT_THROW(StreamUtil::ReadList<int>(reader, nullptr), engine::NullReferenceError);
}

class ReadObjectByNameTest : public testing::Test {
protected:
    // The stream is a member, so a test can look at its position after the local reader is gone,
    // even when the read threw.
    engine::Ref<Prop> Read(const Bytes& bytes, const std::function<engine::Ref<Prop>(const std::string&)>& resolve) {
        stream = std::make_unique<engine::MemoryStream>(bytes, false);
        engine::BinaryReader reader(*stream);
        return StreamUtil::ReadObjectByName<Prop>(reader, resolve);
    }
    // Returns the message of the expected error. If nothing is thrown, the test is marked as
    // failed and an empty text is returned.
    std::string Failure(const Bytes& bytes, const std::function<engine::Ref<Prop>(const std::string&)>& resolve) {
        try {
            Read(bytes, resolve);
        } catch (const engine::Exception& error) {
            return error.what();
        }
        ADD_FAILURE() << "no error";
        return {};
    }

    std::shared_ptr<Prop> box = std::make_shared<Prop>("Box");
    std::vector<std::string> asked;
    // Records each requested name, so a test can tell whether the resolver was asked at all, and
    // knows just "Box".
    std::function<engine::Ref<Prop>(const std::string&)> resolver = [this](const std::string& name) {
        asked.push_back(name);
        return name == "Box" ? engine::Ref<Prop>(box) : nullptr;
    };
    std::unique_ptr<engine::MemoryStream> stream;
};

TEST_F(ReadObjectByNameTest, MarkersZeroAndNamed) {
    // A zero marker ends the reference after one byte: the 0x02 behind it is left unread and the
    // resolver is not called.
    EXPECT_TRUE(Read({0x00, 0x02}, resolver).IsEmpty());
    EXPECT_EQ(stream->Position(), 1);
    EXPECT_TRUE(asked.empty());

    EXPECT_TRUE(Read({0x02, 0x03, 'B', 'o', 'x'}, resolver) == engine::Ref<Prop>(box));
    // The marker 0xFF is followed by a name and resolved in the same way as 0x02.
    EXPECT_TRUE(Read({0xFF, 0x03, 'B', 'o', 'x'}, resolver) == engine::Ref<Prop>(box));
    // A name unknown to the resolver is no error; its null is handed on.
    EXPECT_TRUE(Read({0x02, 0x01, 'X'}, resolver) == nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"Box", "Box", "X"}));
}

TEST_F(ReadObjectByNameTest, RejectedReferencesNameWhatAndWhere) {
    // The name is read before the missing resolver is reported: marker, length and three
    // characters put the position at 5.
    const std::string noResolver = Failure({0x02, 0x03, 'B', 'o', 'x'}, nullptr);
    const std::string type = engine::Type::Of<Prop>().FullName();
    const auto typeAt = noResolver.find(type);
    // Searching from behind the type name requires the object name to come after it, and keeps a
    // match inside the type name from counting.
    const auto nameAt = noResolver.find("Box", typeAt + type.size());
    EXPECT_NE(typeAt, std::string::npos) << noResolver;
    EXPECT_NE(nameAt, std::string::npos) << noResolver;
    EXPECT_EQ(noResolver.substr(noResolver.size() - 1), "5") << noResolver;

    // The marker 1 is refused, but after its name has been read: 1 + 1 + 2 = 4 bytes, with the
    // last byte untouched and the resolver not asked.
    const std::string reserved = Failure({0x01, 0x02, 'a', 'b', 0x00}, resolver);
    EXPECT_EQ(reserved.substr(reserved.size() - 1), "4") << reserved;
    EXPECT_TRUE(asked.empty());
    // The length promises five characters and one is there.
    EXPECT_THROW(Read({0x02, 0x05, 'B'}, resolver), engine::EndOfStreamError);
}

} // namespace
} // namespace skarvel
