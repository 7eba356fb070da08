// The binary reader with the stream and bit helpers over hostile bytes: a read either throws
// the reader's own errors or gives a value that writes back and reads back the same.

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "core/io/BitReader.h"
#include "core/io/BitWriter.h"
#include "core/io/StreamUtil.h"
#include "engine/io/MemoryStream.h"
#include "engine/lang/Exceptions.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using skarvel::BitReader;
using skarvel::BitWriter;
using skarvel::StreamUtil;

// What write puts in a fresh stream, read back by read.
template <class Write, class Read>
auto RoundTrip(Write write, Read read) {
    engine::MemoryStream stream;
    BitWriter writer(stream);
    write(writer);
    // Flush comes before ToArray so that a bit field that does not fill its last byte is still
    // among the copied bytes.
    writer.Flush();
    engine::MemoryStream again(stream.ToArray(), false);
    BitReader reader(again);
    return read(reader);
}

// An absent list comes back as nullopt. The same function reads the fuzzed bytes and the rewritten
// ones, so absence must survive the round trip too.
std::optional<std::vector<int32_t>> ReadInts(engine::BinaryReader& reader) {
    return StreamUtil::ReadList<int32_t>(reader, [](engine::BinaryReader& r) { return r.ReadInt32(); });
}

// Comparing bytes lets a NaN equal itself and tells -0 from 0; == would do neither.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void Step(BitReader& reader) {
    // The remainder picks the operation: a byte of 8 gives 2 and reads a list, while a remainder
    // of 5 goes to default.
    switch (reader.ReadByte() % 6) {
    case 0: {
        // The value is read through StreamUtil but read back through the reader's own method, so
        // the two decoders are held to the same encoding.
        const int32_t value = StreamUtil::Read7BitEncodedInt(reader);
        const int32_t back = RoundTrip([&](BitWriter& w) { StreamUtil::Write7BitEncodedInt(w, value); },
                                       [](BitReader& r) { return r.Read7BitEncodedInt(); });
        fuzz::Check(back == value, "a 7-bit integer reads back as another");
        break;
    }
    case 1: {
        const std::string text = reader.ReadString();
        const std::string back = RoundTrip([&](BitWriter& w) { w.Write(std::string_view(text)); },
                                           [](BitReader& r) { return r.ReadString(); });
        fuzz::Check(back == text, "a string reads back as another");
        break;
    }
    case 2: {
        const auto list = ReadInts(reader);
        fuzz::Check(!list || !list->empty(), "a list read as present but empty");
        const auto back = RoundTrip(
            [&](BitWriter& w) {
                StreamUtil::WriteList<int32_t>(w, list, [](engine::BinaryWriter& out, const int32_t& v) { out.Write(v); });
            },
            [](BitReader& r) { return ReadInts(r); });
        fuzz::Check(back == list, "a list reads back as another");
        break;
    }
    case 3: {
        // Widths run from 1 to 64: a byte of 63 gives 64, and a byte of 64 gives 1 again. Skipping
        // up to 7 bits lets the field start inside a byte and cross byte borders.
        const int32_t bits = 1 + reader.ReadByte() % 64;
        const int32_t skip = reader.ReadByte() % 8;
        for (int32_t i = 0; i < skip; ++i) reader.ReadBit();
        const uint64_t value = reader.ReadBits(bits);
        fuzz::Check(value <= BitReader::MaxValue(bits), "a bit field holds more than its width");
        const uint64_t back = RoundTrip([&](BitWriter& w) { w.WriteBits(value, bits); },
                                        [&](BitReader& r) { return r.ReadBits(bits); });
        fuzz::Check(back == value, "a bit field reads back as another");
        break;
    }
    case 4: {
        const double value = reader.ReadDouble();
        const double back = RoundTrip([&](BitWriter& w) { w.Write(value); }, [](BitReader& r) { return r.ReadDouble(); });
        fuzz::Check(SameBits(back, value), "a double reads back as another");
        break;
    }
    default: {
        // The length is an unsigned 16-bit value, so the count is never negative and at most
        // 65535.
        const auto bytes = reader.ReadBytes(static_cast<int32_t>(reader.ReadUInt16()));
        const int32_t peek = reader.PeekChar();
        // A negative peek means there is no character to take, so Read is called only when it has
        // something to match.
        if (peek >= 0) fuzz::Check(reader.Read() == peek, "the peeked character is not the one read");
        break;
    }
    }
}

} // namespace

SKARVEL_FUZZ_TARGET(BinaryReader) {
    engine::MemoryStream stream(std::vector<uint8_t>(data, data + size), false);
    BitReader reader(stream);
    try {
        // Each step consumes at least its selector byte, and 64 steps bound the work on a long
        // input. A PropertyFailed matches none of the handlers below and leaves the target.
        for (int step = 0; step < 64 && stream.Position() < stream.Length(); ++step) Step(reader);
    } catch (const engine::IOError&) {          // the end of the stream, a negative string length
    } catch (const engine::FormatError&) {       // a 7-bit integer longer than five bytes
    } catch (const engine::ArgumentError&) {  // a negative list count; a character past U+FFFF, as the runtime
    }
}
