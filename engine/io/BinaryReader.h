#pragma once
// Reads the values BinaryWriter writes, in the runtime's binary layouts. A read
// that finds fewer bytes than it needs throws EndOfStreamError.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/io/Stream.h"

namespace engine {

/// Every ordinary Read is virtual so that a subclass can act before each.
class BinaryReader {
public:
    /// Reads from input, which must outlive the reader.
    explicit BinaryReader(Stream& input);
    /// Reads from input and keeps it alive.
    explicit BinaryReader(std::shared_ptr<Stream> input);
    virtual ~BinaryReader() = default;
    BinaryReader(const BinaryReader&) = delete;
    BinaryReader& operator=(const BinaryReader&) = delete;

    /// The stream read from.
    Stream& BaseStream() const { return *stream_; }

    /// The next character without consuming it; -1 at the end or when the stream cannot seek.
    virtual int32_t PeekChar();
    /// The next character (a UTF-16 code unit), or -1 at the end.
    virtual int32_t Read();
    /// Up to buffer.size() bytes; returns how many were read.
    virtual std::size_t Read(std::span<uint8_t> buffer);

    /// One byte; any non-zero value is true.
    virtual bool ReadBoolean();
    virtual uint8_t ReadByte();
    virtual int8_t ReadSByte();
    /// One UTF-8 encoded character; ill-formed bytes read as U+FFFD.
    virtual char16_t ReadChar();
    virtual int16_t ReadInt16();
    virtual uint16_t ReadUInt16();
    virtual int32_t ReadInt32();
    virtual uint32_t ReadUInt32();
    virtual int64_t ReadInt64();
    virtual uint64_t ReadUInt64();
    virtual float ReadSingle();
    virtual double ReadDouble();
    /// A 7-bit encoded UTF-8 byte count, then the bytes; ill-formed UTF-8 reads as U+FFFD.
    virtual std::string ReadString();
    /// Up to count bytes, fewer only at the end of the stream.
    virtual std::vector<uint8_t> ReadBytes(int32_t count);

    /// A 7-bit variable-length integer, each byte through ReadByte().
    int32_t Read7BitEncodedInt();

protected:
    /// Fills buffer completely from the stream or throws EndOfStreamError.
    void ReadExactly(std::span<uint8_t> buffer);

private:
    template <typename Unsigned>
    Unsigned ReadLittleEndian();
    // Bytes left when the stream knows its length, or -1.
    int64_t Remaining() const;
    void StepBack(int64_t count);

    std::shared_ptr<Stream> owner_;
    Stream* stream_;
};

} // namespace engine
