/*
 * Splits and joins paths as plain text, without resolving "." or ".." or asking whether anything
 * exists. GetExtension and ChangeExtension share ExtensionDot, which keeps a dot in a folder name
 * from counting as an extension.
 */
#include "engine/io/Path.h"

#include "engine/lang/Exceptions.h"

namespace engine {

namespace {

// Index of the extension's dot in path's file name, or npos.
std::size_t ExtensionDot(std::string_view path) {
    // Scans backwards and stops at the first separator: "a.tar.gz" finds the last dot,
    // "dir.d/file" finds none. Testing before decrementing keeps the unsigned index from wrapping
    // at 0.
    for (std::size_t i = path.size(); i-- > 0;) {
        if (path[i] == Path::DirectorySeparatorChar) return std::string_view::npos;
        if (path[i] == '.') return i;
    }
    return std::string_view::npos;
}

} // namespace

std::string Path::Combine(std::string_view first, std::string_view second) {
    if (second.empty()) return std::string(first);
    if (first.empty() || IsPathRooted(second)) return std::string(second);
    std::string result(first);
    if (result.back() != DirectorySeparatorChar) result += DirectorySeparatorChar;
    result += second;
    return result;
}

std::string Path::Combine(std::string_view first, std::string_view second, std::string_view third) {
    // A rooted later part discards what came before: "a", "b", "/c" gives "/c".
    return Combine(Combine(first, second), third);
}

std::optional<std::string> Path::GetDirectoryName(std::string_view path) {
    if (path.empty()) throw ArgumentError("The path is not of a legal form.", "path");
    // The root's slash is kept out of both trimming loops, so it is never stripped away.
    const std::size_t rootLength = IsPathRooted(path) ? 1 : 0;
    std::size_t end = path.size();
    while (end > rootLength && path[end - 1] != DirectorySeparatorChar) --end;
    if (end <= rootLength) {
        // A root has no directory; a bare name lies in the current one.
        if (rootLength > 0) return path.size() > rootLength ? std::optional<std::string>("/") : std::nullopt;
        return std::string();
    }
    while (end > rootLength && path[end - 1] == DirectorySeparatorChar) --end;
    // "a//b" gives "a", and "a/b/" gives "a/b" because its last separator is the trailing one.
    return std::string(path.substr(0, end == 0 ? rootLength : end));
}

std::string Path::GetFileName(std::string_view path) {
    const std::size_t slash = path.rfind(DirectorySeparatorChar);
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A name such as ".profile" gives "", as its only dot comes first.
std::string Path::GetFileNameWithoutExtension(std::string_view path) {
    const std::string name = GetFileName(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string Path::GetExtension(std::string_view path) {
    const std::size_t dot = ExtensionDot(path);
    if (dot == std::string_view::npos || dot + 1 == path.size()) return std::string();
    return std::string(path.substr(dot));
}

std::string Path::ChangeExtension(std::string_view path, const std::optional<std::string>& extension) {
    if (path.empty()) return std::string();
    const std::size_t dot = ExtensionDot(path);
    std::string result(path.substr(0, dot == std::string_view::npos ? path.size() : dot));
    if (!extension) return result;
    // For "a.txt", "bak" and ".bak" both give "a.bak", and "" gives "a.".
    if (extension->empty() || extension->front() != '.') result += '.';
    result += *extension;
    return result;
}

} // namespace engine
