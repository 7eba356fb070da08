#include "engine/content/Resources.h"

#include <algorithm>
#include <filesystem>

#include "engine/console/Debug.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"

namespace engine {

namespace {

constexpr std::string_view kFolder = "resources/";

// The file of a resource path: the path itself when it names a file, else the first file
// (by name) in its folder whose name without extension matches.
std::optional<std::string> FindFile(std::string_view path) {
    ContentFolder::Resolve(path);  // the same rules inside the resources folder: no escape from it
    const std::string relative = std::string(kFolder) + std::string(path);
    const auto file = ContentFolder::Resolve(relative);
    if (std::filesystem::is_regular_file(file)) return relative;
    std::error_code error;
    const auto folder = file.parent_path();
    if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
    std::vector<std::filesystem::path> matches;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().stem() == file.filename()) matches.push_back(entry.path());
    if (matches.empty()) return std::nullopt;
    std::sort(matches.begin(), matches.end());
    return (std::filesystem::path(relative).parent_path() / matches.front().filename()).generic_string();
}

} // namespace

Ref<Object> Resources::Load(std::string_view path) {
    try {
        auto file = FindFile(path);
        if (!file) return {};
        return Assets::Load(*file);
    } catch (const ArgumentError&) {
        return {};
    } catch (const std::exception& error) {
        Debug::LogError(std::string("Could not load resource '") + std::string(path) + "': " + error.what());
        return {};
    }
}

} // namespace engine
