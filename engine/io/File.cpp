/*
 * Reads, writes, opens and deletes files by path, using FileStream for contents and
 * std::filesystem for queries and deletion. ReadAllLines splits what ReadAllText returns, so both
 * drop a leading byte order mark and hold the complete file in memory. Streams made by the text
 * helpers end with the call, while those from Open belong to the caller.
 */
#include "engine/io/File.h"

#include <filesystem>
#include <system_error>

#include "engine/lang/Exceptions.h"

namespace engine {

namespace {

void RequirePath(std::string_view path) {
    if (path.empty()) throw ArgumentError("Empty path name is not legal.", "path");
}

std::string WithoutByteOrderMark(std::string text) {
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

} // namespace

bool File::Exists(std::string_view path) noexcept {
    if (path.empty()) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

void File::Delete(std::string_view path) {
    RequirePath(path);
    const std::filesystem::path file(path);
    std::error_code error;
    // A bare name has no parent and skips this check. Without it a missing folder would pass as a
    // missing file, which remove does not report as an error.
    if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), error))
        throw IOError("Could not find a part of the path '" + std::string(path) + "'.");
    // std::filesystem::remove also deletes empty folders, so a folder must be refused first.
    if (std::filesystem::is_directory(file, error))
        throw IOError("Access to the path '" + std::string(path) + "' is denied.");
    if (!std::filesystem::remove(file, error) && error)
        throw IOError("Could not delete file '" + std::string(path) + "': " + error.message());
}

std::vector<std::string> File::ReadAllLines(std::string_view path) {
    const std::string text = ReadAllText(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // For "a\r\nb\n" the \r ends "a" and the \n after it is skipped; the last \n ends "b" and
    // leaves start at 5, the text's size, so no third line follows.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text, start, i - start);
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text, start, std::string::npos);
    return lines;
}

std::string File::ReadAllText(std::string_view path) {
    RequirePath(path);
    FileStream stream(std::string(path), FileMode::Open, FileAccess::Read);
    std::string text;
    uint8_t block[8192];
    while (const std::size_t count = stream.Read(block)) text.append(reinterpret_cast<const char*>(block), count);
    return WithoutByteOrderMark(std::move(text));
}

void File::WriteAllText(std::string_view path, std::string_view text) {
    RequirePath(path);
    FileStream stream(std::string(path), FileMode::Create, FileAccess::Write);
    stream.Write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    // An explicit close lets a failure reach the caller; the destructor would drop it.
    stream.Close();
}

std::unique_ptr<FileStream> File::Open(std::string_view path, FileMode mode) {
    return std::make_unique<FileStream>(std::string(path), mode);
}

std::unique_ptr<FileStream> File::Open(std::string_view path, FileMode mode, FileAccess access) {
    return std::make_unique<FileStream>(std::string(path), mode, access);
}

} // namespace engine
