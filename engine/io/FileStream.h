#pragma once
// A stream over a file, unbuffered: every read and write goes to the file
// descriptor, so what was written is in the file at once.

#include <string>

#include "engine/io/Stream.h"

namespace engine {

/// How a file is opened, with the runtime's values.
enum class FileMode : int32_t { CreateNew = 1, Create = 2, Open = 3, OpenOrCreate = 4, Truncate = 5, Append = 6 };
/// What a file is opened for, with the runtime's values.
enum class FileAccess : int32_t { Read = 1, Write = 2, ReadWrite = 3 };

class FileStream : public Stream {
public:
    /// Opens path for writing only in Append mode, for reading and writing otherwise.
    FileStream(const std::string& path, FileMode mode);
    /// Opens path; throws IOError when it cannot, ArgumentError for a mode the access forbids.
    FileStream(const std::string& path, FileMode mode, FileAccess access);
    ~FileStream() override;

    bool CanRead() const override { return fd_ >= 0 && (static_cast<int32_t>(access_) & 1) != 0; }
    bool CanWrite() const override { return fd_ >= 0 && (static_cast<int32_t>(access_) & 2) != 0; }
    bool CanSeek() const override { return fd_ >= 0; }
    int64_t Length() const override;
    int64_t Position() const override;
    void set_Position(int64_t value) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t value) override;
    std::size_t Read(std::span<uint8_t> buffer) override;
    void Write(std::span<const uint8_t> buffer) override;
    /// Nothing to push: writes are not buffered.
    void Flush() override;
    void Close() override;

    /// The path the stream was opened with.
    const std::string& Name() const { return path_; }

private:
    void EnsureOpen() const;
    [[noreturn]] void ThrowLastError(const char* what) const;

    std::string path_;
    FileAccess access_;
    int fd_ = -1;
    // In Append mode the bytes that were already there cannot be overwritten.
    int64_t appendStart_ = -1;
};

} // namespace engine
