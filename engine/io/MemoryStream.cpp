/*
 * Keeps a stream's bytes in a vector whose size is the capacity, while length_ marks how much of
 * it counts as content. Writes and SetLength go through EnsureWritable and then, where more room
 * may be needed, EnsureCapacity, which grows the vector or refuses if the stream was built over a
 * given buffer. position_ may lie beyond length_, but neither exceeds MaxLength. Bytes between
 * length_ and the capacity may be stale, so whatever raises length_ must overwrite or zero them.
 */
#include "engine/io/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/lang/Exceptions.h"

namespace engine {

namespace {
// The runtime indexes memory streams with 32-bit integers.
constexpr int64_t MaxLength = std::numeric_limits<int32_t>::max();
} // namespace

// length_ can read buffer_.size() after the move because buffer_ is declared first and so is
// initialised first.
MemoryStream::MemoryStream(std::vector<uint8_t> buffer, bool writable)
    : buffer_(std::move(buffer)), length_(static_cast<int64_t>(buffer_.size())), expandable_(false), writable_(writable) {
    if (length_ > MaxLength) throw ArgumentOutOfRangeError("buffer", "Stream was too long.");
}

void MemoryStream::EnsureOpen() const {
    if (closed_) throw InvalidOperationError("Cannot access a closed Stream.");
}

void MemoryStream::EnsureWritable() const {
    EnsureOpen();
    if (!writable_) throw NotSupportedError("Stream does not support writing.");
}

// Changes the capacity only; the caller sets length_ afterwards. A fixed stream passes as long as
// size fits its original buffer.
void MemoryStream::EnsureCapacity(int64_t size) {
    if (size > MaxLength) throw IOError("Stream was too long.");
    const auto capacity = static_cast<int64_t>(buffer_.size());
    if (size <= capacity) return;
    if (!expandable_) throw NotSupportedError("Memory stream is not expandable.");
    // From an empty buffer, size 10 gives 256; from 256, size 300 gives 512 and size 1000 gives
    // exactly 1000. The outer min stops doubling at MaxLength.
    const int64_t grown = std::min(std::max({size, int64_t{256}, capacity * 2}), MaxLength);
    buffer_.resize(static_cast<std::size_t>(grown));
}

int64_t MemoryStream::Length() const {
    EnsureOpen();
    return length_;
}

int64_t MemoryStream::Position() const {
    EnsureOpen();
    return position_;
}

void MemoryStream::set_Position(int64_t value) {
    EnsureOpen();
    if (value < 0) throw ArgumentOutOfRangeError("value", "Non-negative number required.");
    if (value > MaxLength) throw ArgumentOutOfRangeError("value", "Stream length must be non-negative and less than 2^31 - 1 - origin.");
    position_ = value;
}

int64_t MemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    EnsureOpen();
    int64_t base = 0;
    switch (origin) {
    case SeekOrigin::Begin: base = 0; break;
    case SeekOrigin::Current: base = position_; break;
    case SeekOrigin::End: base = length_; break;
    default: throw ArgumentError("Invalid seek origin.", "origin");
    }
    // Both terms are bounded by 2^31, so only an extreme offset can overflow.
    if (offset > MaxLength || offset < -MaxLength || base + offset > MaxLength)
        throw ArgumentOutOfRangeError("offset", "Stream length must be non-negative and less than 2^31 - 1 - origin.");
    // With length 10, Seek(-4, End) gives 6 and Seek(-11, End) throws. position_ is assigned only
    // after all checks, so a refused seek leaves it unchanged.
    if (base + offset < 0) throw IOError("An attempt was made to move the position before the beginning of the stream.");
    position_ = base + offset;
    return position_;
}

// A stream over 10 given bytes can shrink to 4 and grow back to 10, with bytes 4 to 9 then zero,
// but 11 is refused.
void MemoryStream::SetLength(int64_t value) {
    EnsureWritable();
    if (value < 0 || value > MaxLength)
        throw ArgumentOutOfRangeError("value", "Stream length must be non-negative and less than 2^31 - 1 - origin.");
    EnsureCapacity(value);
    // Bytes a shrink left behind must not reappear when the stream grows again.
    if (value > length_) std::fill(buffer_.begin() + length_, buffer_.begin() + value, uint8_t{0});
    length_ = value;
    position_ = std::min(position_, length_);
}

std::size_t MemoryStream::Read(std::span<uint8_t> buffer) {
    EnsureOpen();
    // An empty span may carry a null pointer, which memcpy must never see.
    if (buffer.empty() || position_ >= length_) return 0;
    // With length 10 and position 8, a 4-byte buffer receives 2 bytes.
    const auto count = static_cast<std::size_t>(std::min<int64_t>(length_ - position_, static_cast<int64_t>(buffer.size())));
    std::memcpy(buffer.data(), buffer_.data() + position_, count);
    position_ += static_cast<int64_t>(count);
    return count;
}

int32_t MemoryStream::ReadByte() {
    EnsureOpen();
    if (position_ >= length_) return -1;
    return buffer_[static_cast<std::size_t>(position_++)];
}

void MemoryStream::Write(std::span<const uint8_t> buffer) {
    EnsureWritable();
    if (buffer.empty()) return;
    // Subtracting from MaxLength avoids adding first; position_ never exceeds MaxLength, so the
    // right side is not negative.
    if (static_cast<int64_t>(buffer.size()) > MaxLength - position_) throw IOError("Stream was too long.");
    const int64_t end = position_ + static_cast<int64_t>(buffer.size());
    if (end > length_) {
        EnsureCapacity(end);
        // Fills the gap left by seeking past the end: length 10, position 20 and 5 bytes written
        // zero bytes 10 to 19 and make the length 25.
        if (position_ > length_) std::fill(buffer_.begin() + length_, buffer_.begin() + position_, uint8_t{0});
        length_ = end;
    }
    std::memcpy(buffer_.data() + position_, buffer.data(), buffer.size());
    position_ = end;
}

int64_t MemoryStream::Capacity() const {
    EnsureOpen();
    return static_cast<int64_t>(buffer_.size());
}

// Has no EnsureOpen, so the bytes can still be fetched after Close, which only sets a flag.
std::vector<uint8_t> MemoryStream::ToArray() const {
    return {buffer_.begin(), buffer_.begin() + length_};
}

} // namespace engine
