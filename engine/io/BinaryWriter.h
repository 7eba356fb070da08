#pragma once
// Writes values to a stream in the runtime's binary layouts: little-endian
// integers and IEEE floats, UTF-8 characters and length-prefixed UTF-8 strings.

#include <memory>
#include <span>
#include <string_view>

#include "engine/io/Stream.h"

namespace engine {

/// Every ordinary Write is virtual so that a subclass can act before each. A subclass that
/// overrides one overload should add `using BinaryWriter::Write;` to keep the others visible.
class BinaryWriter {
public:
    /// Writes to output, which must outlive the writer.
    explicit BinaryWriter(Stream& output);
    /// Writes to output and keeps it alive.
    explicit BinaryWriter(std::shared_ptr<Stream> output);
    virtual ~BinaryWriter() = default;
    BinaryWriter(const BinaryWriter&) = delete;
    BinaryWriter& operator=(const BinaryWriter&) = delete;

    /// The stream written to.
    Stream& BaseStream() const { return *stream_; }
    /// Flushes the stream.
    virtual void Flush();
    /// Moves the stream's position; returns the new one.
    virtual int64_t Seek(int64_t offset, SeekOrigin origin);

    /// One byte, 1 for true.
    virtual void Write(bool value);
    virtual void Write(uint8_t value);
    virtual void Write(int8_t value);
    virtual void Write(int16_t value);
    virtual void Write(uint16_t value);
    virtual void Write(int32_t value);
    virtual void Write(uint32_t value);
    virtual void Write(int64_t value);
    virtual void Write(uint64_t value);
    /// The IEEE 754 bits, little-endian.
    virtual void Write(float value);
    virtual void Write(double value);
    /// A UTF-16 code unit as its UTF-8 bytes; a lone surrogate is an ArgumentError.
    virtual void Write(char16_t value);
    /// The UTF-8 byte count as a 7-bit encoded integer, then the bytes.
    virtual void Write(std::string_view value);
    /// The bytes as they are, without a length.
    virtual void Write(std::span<const uint8_t> bytes);

    /// A string literal is a string, not a bool.
    void Write(const char* value) { Write(std::string_view(value)); }
    /// A plain char has no single meaning here: write it as char16_t, uint8_t or int8_t.
    void Write(char value) = delete;

    /// value in the 7-bit variable-length form, each byte through Write(uint8_t).
    void Write7BitEncodedInt(int32_t value);

protected:
    /// Writes bytes straight to the stream, as the ordinary writes do after their hook.
    void WriteRaw(std::span<const uint8_t> bytes);

private:
    template <typename Unsigned>
    void WriteLittleEndian(Unsigned bits);

    std::shared_ptr<Stream> owner_;
    Stream* stream_;
};

} // namespace engine
