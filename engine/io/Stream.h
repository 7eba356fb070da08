#pragma once
// The runtime's byte stream: a sequence of bytes with an optional position,
// read and written through spans.

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

/// Where a Seek offset is counted from.
enum class SeekOrigin : int32_t { Begin = 0, Current = 1, End = 2 };

class Stream {
public:
    virtual ~Stream() = default;
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    /// True when Read may be called.
    virtual bool CanRead() const = 0;
    /// True when Write may be called.
    virtual bool CanWrite() const = 0;
    /// True when Length, Position, Seek and SetLength may be called.
    virtual bool CanSeek() const = 0;

    /// Number of bytes in the stream.
    virtual int64_t Length() const = 0;
    /// Offset of the next byte read or written.
    virtual int64_t Position() const = 0;
    /// Moves to an absolute offset; beyond the end is allowed, negative is not.
    virtual void set_Position(int64_t value) = 0;
    /// Moves by offset from origin and returns the new position.
    virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
    /// Truncates or extends (with zero bytes) the stream.
    virtual void SetLength(int64_t value) = 0;

    /// Reads up to buffer.size() bytes; returns how many, 0 only at the end.
    virtual std::size_t Read(std::span<uint8_t> buffer) = 0;
    /// Writes all of buffer.
    virtual void Write(std::span<const uint8_t> buffer) = 0;
    /// Reads one byte, or returns -1 at the end.
    virtual int32_t ReadByte();
    /// Writes one byte.
    virtual void WriteByte(uint8_t value);
    /// Pushes buffered data to the underlying device.
    virtual void Flush() {}
    /// Releases the underlying device; later calls throw.
    virtual void Close() {}
};

} // namespace engine
