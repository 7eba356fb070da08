/*
 * Wraps one POSIX file descriptor as a Stream. The constructor checks mode and access before it
 * opens anything, and from then on fd_ tells whether the stream is open: it is -1 after Close, and
 * EnsureOpen turns that into an exception. The position is kept by the kernel, not in a member, so
 * Read, Write and Seek all move the same offset. For Append mode, appendStart_ remembers the
 * file's size at opening, and Seek and SetLength refuse to go below it.
 */
#include "engine/io/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/lang/Exceptions.h"

namespace engine {

namespace {

// Append sets no O_APPEND here: the constructor moves to the end once, and later writes go to the
// current offset. Mode and access must have passed CheckModeAndAccess, since an unlisted value
// would add no flag.
int OpenFlags(FileMode mode, FileAccess access) {
    int flags = O_CLOEXEC;
    switch (access) {
    case FileAccess::Read: flags |= O_RDONLY; break;
    case FileAccess::Write: flags |= O_WRONLY; break;
    case FileAccess::ReadWrite: flags |= O_RDWR; break;
    }
    switch (mode) {
    // O_EXCL makes open fail if the file exists, so the existence test and the creation are one
    // atomic step.
    case FileMode::CreateNew: flags |= O_CREAT | O_EXCL; break;
    case FileMode::Create: flags |= O_CREAT | O_TRUNC; break;
    case FileMode::Open: break;
    case FileMode::OpenOrCreate: flags |= O_CREAT; break;
    case FileMode::Truncate: flags |= O_TRUNC; break;
    case FileMode::Append: flags |= O_CREAT; break;
    }
    return flags;
}

// Runs before open, so a bad combination cannot create or truncate a file. The range tests rely on
// both enums having consecutive values.
void CheckModeAndAccess(FileMode mode, FileAccess access) {
    if (mode < FileMode::CreateNew || mode > FileMode::Append) throw ArgumentOutOfRangeError("mode", "Enum value was out of legal range.");
    if (access < FileAccess::Read || access > FileAccess::ReadWrite)
        throw ArgumentOutOfRangeError("access", "Enum value was out of legal range.");
    // The access values work as bits, 1 for reading and 2 for writing, so ReadWrite (3) passes
    // this test and Read (1) does not.
    const bool writes = (static_cast<int32_t>(access) & 2) != 0;
    const bool changesFile = mode == FileMode::CreateNew || mode == FileMode::Create || mode == FileMode::Truncate ||
                             mode == FileMode::Append;
    if (changesFile && !writes)
        throw ArgumentError("Combining FileMode and FileAccess is invalid: the mode needs write access.", "access");
    // Append with Read was already refused above; this catches Append with ReadWrite.
    if (mode == FileMode::Append && access != FileAccess::Write)
        throw ArgumentError("Append access can be requested only in write-only mode.", "mode");
}

} // namespace

FileStream::FileStream(const std::string& path, FileMode mode)
    : FileStream(path, mode, mode == FileMode::Append ? FileAccess::Write : FileAccess::ReadWrite) {}

FileStream::FileStream(const std::string& path, FileMode mode, FileAccess access) : path_(path), access_(access) {
    if (path.empty()) throw ArgumentError("Empty path name is not legal.", "path");
    CheckModeAndAccess(mode, access);
    fd_ = ::open(path.c_str(), OpenFlags(mode, access), 0666);
    if (fd_ < 0) {
        if (errno == ENOENT) throw IOError("Could not find file '" + path + "'.");
        ThrowLastError("open");
    }
    if (mode == FileMode::Append) {
        const off_t end = ::lseek(fd_, 0, SEEK_END);
        if (end < 0) {
            // A constructor that throws never gets its destructor run, so the descriptor is closed
            // by hand. errno is saved first because close may overwrite it, and the message is
            // built from it.
            const int error = errno;
            ::close(fd_);
            fd_ = -1;
            errno = error;
            ThrowLastError("seek in");
        }
        appendStart_ = end;
    }
}

// Must not throw, so a close error is lost here. Callers who need to know about it call Close
// themselves.
FileStream::~FileStream() {
    if (fd_ >= 0) ::close(fd_);
}

void FileStream::Close() {
    if (fd_ < 0) return;
    const int result = ::close(fd_);
    // Cleared even when close failed: the number may soon belong to another file, and a second
    // Close or the destructor must not close that one.
    fd_ = -1;
    if (result != 0) ThrowLastError("close");
}

void FileStream::EnsureOpen() const {
    if (fd_ < 0) throw InvalidOperationError("Cannot access a closed file.");
}

// Reads errno, so call it straight after the failed system call, with nothing in between that
// could change it.
void FileStream::ThrowLastError(const char* what) const {
    throw IOError(std::string("Could not ") + what + " file '" + path_ + "': " + std::strerror(errno));
}

int64_t FileStream::Length() const {
    EnsureOpen();
    struct stat info {};
    if (::fstat(fd_, &info) != 0) ThrowLastError("stat");
    return info.st_size;
}

// A seek by 0 from the current offset moves nothing and returns where the descriptor stands.
int64_t FileStream::Position() const {
    EnsureOpen();
    const off_t position = ::lseek(fd_, 0, SEEK_CUR);
    if (position < 0) ThrowLastError("seek in");
    return position;
}

void FileStream::set_Position(int64_t value) {
    if (value < 0) throw ArgumentOutOfRangeError("value", "Non-negative number required.");
    Seek(value, SeekOrigin::Begin);
}

int64_t FileStream::Seek(int64_t offset, SeekOrigin origin) {
    EnsureOpen();
    int whence = SEEK_SET;
    switch (origin) {
    case SeekOrigin::Begin: whence = SEEK_SET; break;
    case SeekOrigin::Current: whence = SEEK_CUR; break;
    case SeekOrigin::End: whence = SEEK_END; break;
    default: throw ArgumentError("Invalid seek origin.", "origin");
    }
    // Only an Append stream may have to step back after a refused seek.
    const int64_t old = appendStart_ >= 0 ? Position() : 0;
    const off_t position = ::lseek(fd_, offset, whence);
    if (position < 0) {
        if (errno == EINVAL) throw IOError("An attempt was made to move the position before the beginning of the stream.");
        ThrowLastError("seek in");
    }
    // The target is known only after lseek has moved, so a refused move is undone. With 100 bytes
    // present at opening, appendStart_ is 100; Seek(-10, End) on the still unchanged file lands on
    // 90, goes back to the old offset and throws.
    if (appendStart_ >= 0 && position < appendStart_) {
        ::lseek(fd_, old, SEEK_SET);
        throw IOError("Unable seek backward to overwrite data that previously existed in a file opened in Append mode.");
    }
    return position;
}

void FileStream::SetLength(int64_t value) {
    EnsureOpen();
    if (value < 0) throw ArgumentOutOfRangeError("value", "Non-negative number required.");
    if (!CanWrite()) throw NotSupportedError("Stream does not support writing.");
    if (appendStart_ >= 0 && value < appendStart_)
        throw IOError("Unable to truncate data that previously existed in a file opened in Append mode.");
    if (::ftruncate(fd_, value) != 0) ThrowLastError("resize");
    // ftruncate leaves the offset alone. Without this step, a write after shrinking from 100 to 40
    // bytes at position 100 would leave a gap of zeros from 40 to 99.
    if (Position() > value) Seek(value, SeekOrigin::Begin);
}

// May return fewer bytes than asked for before the end is reached, so callers loop until 0. A read
// interrupted by a signal is retried.
std::size_t FileStream::Read(std::span<uint8_t> buffer) {
    EnsureOpen();
    if (!CanRead()) throw NotSupportedError("Stream does not support reading.");
    while (true) {
        const ssize_t count = ::read(fd_, buffer.data(), buffer.size());
        if (count >= 0) return static_cast<std::size_t>(count);
        if (errno != EINTR) ThrowLastError("read");
    }
}

void FileStream::Write(std::span<const uint8_t> buffer) {
    EnsureOpen();
    if (!CanWrite()) throw NotSupportedError("Stream does not support writing.");
    // write may accept only part of the data; the span then shrinks to the rest and the loop goes
    // on. If a later round fails, the earlier parts are already in the file.
    while (!buffer.empty()) {
        const ssize_t count = ::write(fd_, buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            ThrowLastError("write");
        }
        buffer = buffer.subspan(static_cast<std::size_t>(count));
    }
}

void FileStream::Flush() {
    EnsureOpen();
    // Nothing is buffered here; the data already is in the file.
}

} // namespace engine
