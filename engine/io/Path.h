#pragma once
// The runtime's path helpers on '/'-separated paths: pure text operations, no
// file system access.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Path {
public:
    Path() = delete;

    static constexpr char DirectorySeparatorChar = '/';

    /// first, then second joined with one separator; a rooted second part wins, an empty part is skipped.
    static std::string Combine(std::string_view first, std::string_view second);
    static std::string Combine(std::string_view first, std::string_view second, std::string_view third);
    /// The path up to its last separator, trailing separators removed; "" without a separator;
    /// none for a root; "" itself is an ArgumentError.
    static std::optional<std::string> GetDirectoryName(std::string_view path);
    /// What follows the last separator.
    static std::string GetFileName(std::string_view path);
    /// The file name without its extension.
    static std::string GetFileNameWithoutExtension(std::string_view path);
    /// The extension with its dot, or "" when the file name has none (a trailing dot is none).
    static std::string GetExtension(std::string_view path);
    /// The path with its extension replaced: none removes it with its dot, "" keeps the dot
    /// alone, a missing leading dot is added.
    static std::string ChangeExtension(std::string_view path, const std::optional<std::string>& extension);
    /// True when the path starts at the root.
    static bool IsPathRooted(std::string_view path) { return !path.empty() && path.front() == DirectorySeparatorChar; }
};

} // namespace engine
