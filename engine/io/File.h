#pragma once
// The runtime's whole-file helpers over std::filesystem: UTF-8 texts, no byte
// order mark written, one skipped on reading.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/FileStream.h"

namespace engine {

class File {
public:
    File() = delete;

    /// True for an existing regular file; false for "", a folder or any error; never throws.
    static bool Exists(std::string_view path) noexcept;
    /// Removes the file; a missing file is no error, a missing folder on the way is an IOError.
    static void Delete(std::string_view path);
    /// The file's text split at "\n", "\r\n" and "\r"; a final line break adds no empty line.
    static std::vector<std::string> ReadAllLines(std::string_view path);
    static std::string ReadAllText(std::string_view path);
    /// Creates or replaces the file with text as UTF-8.
    static void WriteAllText(std::string_view path, std::string_view text);
    static std::unique_ptr<FileStream> Open(std::string_view path, FileMode mode);
    static std::unique_ptr<FileStream> Open(std::string_view path, FileMode mode, FileAccess access);
};

} // namespace engine
