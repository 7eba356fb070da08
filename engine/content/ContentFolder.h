#pragma once
// The folder the game's content is read from (scenes, prefabs, settings,
// resources). Every path read from content resolves inside it: absolute paths
// and ".." steps that would leave it are refused.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class ContentFolder {
public:
    /// The content folder ("content" under the working folder until set).
    static std::filesystem::path Root();
    /// Makes folder the content folder for this play session.
    static void set_Root(const std::filesystem::path& folder);

    /// The file of a content-relative path; ArgumentError for absolute paths and escapes from the folder.
    static std::filesystem::path Resolve(std::string_view relativePath);
    /// The whole text of a content file; IOError when it cannot be read.
    static std::string ReadText(std::string_view relativePath);
    /// Whether a content file exists (false for paths that would leave the folder).
    static bool Exists(std::string_view relativePath);
};

} // namespace engine
