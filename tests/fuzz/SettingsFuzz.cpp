// Project settings and the build's scene list from hostile bytes: a file is refused with a
// content error naming it, or it reads into settings that keep the engine's ranges (and that
// a runtime takes and steps with), or into a scene list that writes back to a text reading
// as the same list.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/QualitySettings.h"
#include "engine/content/BuildSettings.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/SceneFileError.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using engine::BuildSettings;
using engine::ProjectSettings;

void CheckProject(const ProjectSettings& settings) {
    fuzz::Check(settings.fixedTimestep >= 0.0001f, "a fixed step below 0.0001 s was taken");
    fuzz::Check(settings.maximumDeltaTime > 0.0f, "a maximum delta time of 0 or less was taken");
    fuzz::Check(settings.defaultQuality >= 0 &&
                    settings.defaultQuality < static_cast<int32_t>(settings.qualityLevels.size()),
                "the default quality is not a level of the list");
    for (const auto& [a, b] : settings.ignoredLayerCollisions)
        fuzz::Check(a >= 0 && a < 32 && b >= 0 && b < 32, "a layer pair outside 0 to 31 was taken");
    fuzz::Check(settings.screenResolution.width > 0 && settings.screenResolution.height > 0,
                "a screen size of 0 or less was taken");
    fuzz::Check(!settings.screenResolutions.empty(), "the display has no mode");
    for (const auto& axis : settings.inputAxes)
        fuzz::Check(axis.axis >= 0 && axis.axis <= 27 && axis.joyNum >= 0 && axis.joyNum <= 16,
                    "an input axis outside the engine's ranges was taken");

    // A runtime takes the settings and runs a frame with them.
    engine::Runtime runtime;
    settings.Apply();
    fuzz::Check(engine::Time::fixedDeltaTime() == settings.fixedTimestep, "the runtime runs another fixed step");
    fuzz::Check(engine::QualitySettings::GetQualityLevel() == settings.defaultQuality,
                "the runtime runs another quality level");
    runtime.Step();
}

void CheckBuild(const BuildSettings& build, const std::string& file) {
    nlohmann::json scenes = nlohmann::json::array();
    for (int32_t i = 0; i < build.sceneCount(); ++i) {
        const std::string& path = build.ScenePath(i);
        scenes.push_back(path);
        fuzz::Check(build.SceneName(i) == BuildSettings::NameOfPath(path), "a scene's name is not its path's");
        const int32_t index = build.IndexOf(path);
        fuzz::Check(index >= 0 && index <= i, "a listed scene is not found by its path");
    }
    const BuildSettings again = BuildSettings::Parse(file, nlohmann::json{{"scenes", scenes}}.dump());
    fuzz::Check(again.sceneCount() == build.sceneCount(), "the written list reads back with another length");
    for (int32_t i = 0; i < build.sceneCount(); ++i)
        fuzz::Check(again.ScenePath(i) == build.ScenePath(i), "the written list reads back with another scene");
}

} // namespace

SKARVEL_FUZZ_TARGET(Settings) {
    fuzz::Input input(data, size);
    const bool project = input.Byte() % 2 == 0;
    const std::string_view text = input.Rest();
    const std::string file = project ? "project.json" : "build.json";
    try {
        if (project) CheckProject(ProjectSettings::Parse(file, text));
        else CheckBuild(BuildSettings::Parse(file, text), file);
    } catch (const engine::SceneFileError& error) {
        fuzz::Check(error.file() == file, "a settings error names another file: " + error.file());
    }
}
