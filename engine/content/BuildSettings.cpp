/*
 * Keeps the ordered list of scene paths in the build and answers lookups by index, path or name.
 * Current reads build.json on first use and holds the result in a mutex-guarded session until a
 * static-state reset drops it or set_Current replaces it. Parse checks the whole document before
 * making a BuildSettings, and reports bad content as a SceneFileError naming the file and, where
 * there is one, the field.
 */
#include "engine/content/BuildSettings.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/content/ContentFolder.h"
#include "engine/content/SceneFileError.h"
#include "engine/lang/StaticState.h"

namespace engine {

namespace {

constexpr const char* kFile = "build.json";

struct Session {
    std::mutex lock;
    std::optional<BuildSettings> current;
};

Session& TheBuildSession() {
    static auto* session = new Session();
    return *session;
}

[[maybe_unused]] const bool buildSessionRegistered = StaticState::Register(
    "BuildSettings",
    [] {
        std::lock_guard guard(TheBuildSession().lock);
        TheBuildSession().current.reset();
    },
    [] {
        std::lock_guard guard(TheBuildSession().lock);
        return !TheBuildSession().current.has_value();
    });

} // namespace

BuildSettings::BuildSettings(std::vector<std::string> scenePaths) : paths_(std::move(scenePaths)) {}

const BuildSettings& BuildSettings::Current() {
    auto& session = TheBuildSession();
    std::lock_guard guard(session.lock);
    // If Read throws, current stays empty and the next call reads the file again.
    if (!session.current) session.current = Read(kFile);
    // The reference points into the session and outlives the lock, so it must not be kept across a
    // reset or set_Current.
    return *session.current;
}

void BuildSettings::set_Current(BuildSettings settings) {
    std::lock_guard guard(TheBuildSession().lock);
    TheBuildSession().current = std::move(settings);
}

BuildSettings BuildSettings::Read(std::string_view contentPath) {
    return Parse(contentPath, SceneFileError::ReadFile(contentPath));
}

BuildSettings BuildSettings::Parse(std::string_view fileName, std::string_view text) {
    const std::string file(fileName);
    const auto document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) throw SceneFileError(file, "", "", "not valid JSON");
    if (!document.is_object() || !document.contains("scenes") || !document["scenes"].is_array())
        throw SceneFileError(file, "", "scenes", "a build list is an object with a \"scenes\" list of paths");
    for (const auto& item : document.items())
        if (item.key() != "scenes") throw SceneFileError(file, "", item.key(), "unknown key");
    std::vector<std::string> paths;
    for (const auto& entry : document["scenes"]) {
        // paths grows by one per accepted entry, so its size is the current index: the third entry
        // is reported as scenes[2].
        const std::string field = "scenes[" + std::to_string(paths.size()) + "]";
        if (!entry.is_string()) throw SceneFileError(file, "", field, "expected a scene path");
        const std::string path = entry.get<std::string>();
        try {
            // Called only for its check: the result is dropped and the path is kept as written.
            ContentFolder::Resolve(path);
        } catch (const ArgumentError& error) {
            throw SceneFileError(file, "", field, error.Message());
        }
        for (const auto& earlier : paths)
            if (earlier == path) throw SceneFileError(file, "", field, "scene '" + path + "' is listed twice");
        paths.push_back(path);
    }
    return BuildSettings(std::move(paths));
}

const std::string& BuildSettings::ScenePath(int32_t index) const {
    if (index < 0 || index >= sceneCount()) throw ArgumentOutOfRangeError("sceneBuildIndex");
    return paths_[static_cast<size_t>(index)];
}

std::string BuildSettings::SceneName(int32_t index) const { return NameOfPath(ScenePath(index)); }

int32_t BuildSettings::IndexOf(std::string_view nameOrPath) const {
    // Full paths are tried over the whole list first, so an exact path wins over an earlier scene
    // whose bare name matches. Of scenes sharing a name, such as a/Main.json and b/Main.json, the
    // lowest index is returned.
    for (int32_t i = 0; i < sceneCount(); ++i)
        if (paths_[static_cast<size_t>(i)] == nameOrPath) return i;
    for (int32_t i = 0; i < sceneCount(); ++i)
        if (SceneName(i) == nameOrPath) return i;
    return -1;
}

std::string BuildSettings::NameOfPath(std::string_view path) {
    // Drops the folders and only the last extension: levels/one.scene.json gives one.scene.
    return std::filesystem::path(std::string(path)).stem().string();
}

} // namespace engine
