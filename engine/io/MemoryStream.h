#pragma once
// A stream over bytes in memory: growable, or over a fixed buffer that can be
// rewritten but not extended.

#include <vector>

#include "engine/io/Stream.h"

namespace engine {

class MemoryStream : public Stream {
public:
    /// An empty, growable stream.
    MemoryStream() = default;
    /// A stream over buffer, whose length is fixed at buffer.size(); read-only unless writable.
    explicit MemoryStream(std::vector<uint8_t> buffer, bool writable = true);

    bool CanRead() const override { return !closed_; }
    bool CanWrite() const override { return !closed_ && writable_; }
    bool CanSeek() const override { return !closed_; }
    int64_t Length() const override;
    int64_t Position() const override;
    void set_Position(int64_t value) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t value) override;
    std::size_t Read(std::span<uint8_t> buffer) override;
    void Write(std::span<const uint8_t> buffer) override;
    int32_t ReadByte() override;
    void Close() override { closed_ = true; }

    /// Bytes allocated; Length() of them are in use.
    int64_t Capacity() const;
    /// A copy of the stream's bytes, whatever the position.
    std::vector<uint8_t> ToArray() const;
    /// The whole allocated buffer (Capacity() bytes), without copying.
    std::span<uint8_t> GetBuffer() { return buffer_; }

private:
    void EnsureOpen() const;
    void EnsureWritable() const;
    // Makes room for size bytes, doubling like the runtime so appends stay cheap.
    void EnsureCapacity(int64_t size);

    std::vector<uint8_t> buffer_; // size() is the capacity
    int64_t length_ = 0;
    int64_t position_ = 0;
    bool expandable_ = true;
    bool writable_ = true;
    bool closed_ = false;
};

} // namespace engine
