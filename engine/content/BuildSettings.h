#pragma once
// The build's scene list (content/build.json): scene paths by build index.
//   {"scenes": ["scenes/Intro.json", "scenes/Level1.json"]}
// A scene's name is its file name without extension.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BuildSettings {
public:
    /// The list of the content folder's build.json, read once per play session (SceneFileError when bad).
    static const BuildSettings& Current();
    /// Replaces the session's list (the player and tests set it; otherwise build.json is read).
    static void set_Current(BuildSettings settings);
    /// Reads a build list file of the content folder.
    static BuildSettings Read(std::string_view contentPath);
    /// Reads build list text as if it were the named file.
    static BuildSettings Parse(std::string_view fileName, std::string_view text);
    /// A list of the given scene paths.
    explicit BuildSettings(std::vector<std::string> scenePaths = {});

    /// How many scenes the build has.
    int32_t sceneCount() const { return static_cast<int32_t>(paths_.size()); }
    /// The content path of the scene at index; ArgumentOutOfRangeError outside the list.
    const std::string& ScenePath(int32_t index) const;
    /// The scene's name (its file name without extension).
    std::string SceneName(int32_t index) const;
    /// The index of a scene by name or by path, -1 when it is not in the build.
    int32_t IndexOf(std::string_view nameOrPath) const;

    /// The name of a scene path ("scenes/Intro.json" → "Intro").
    static std::string NameOfPath(std::string_view path);

private:
    std::vector<std::string> paths_;
};

} // namespace engine
