#pragma once
// The project settings the engine needs (content/project.json): tags, the 32 layer
// names, the layer collision matrix (the pairs of layers that do not collide),
// gravity, the fixed time step, input axes, quality levels, screen and
// application defaults. Every key is optional and defaults as the engine does.
//   {"tags": [...], "layers": ["Default", ...], "layerCollisionMatrix": [["Player", "Debris"]],
//    "gravity": [0, -9.81, 0], "fixedTimestep": 0.02, "maximumDeltaTime": 0.333,
//    "inputAxes": [{"name": "Horizontal", ...}], "quality": {"levels": [...], "default": 2},
//    "screen": {"width": ..., "height": ..., "dpi": ..., "orientation": "LandscapeLeft", "sleepTimeout": -2,
//               "fullScreen": true, "resolutions": [[w, h, hz]]},
//    "application": {"version": "1.0", "platform": "IPhonePlayer", "systemLanguage": "English",
//                    "targetFrameRate": 60}}

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/Resolution.h"
#include "engine/app/RuntimePlatform.h"
#include "engine/app/ScreenOrientation.h"
#include "engine/app/SystemLanguage.h"
#include "engine/content/InputAxis.h"
#include "engine/math/Vector3.h"

namespace engine {

class ProjectSettings {
public:
    /// The tags objects may have.
    std::vector<std::string> tags{"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    /// Layer names by number ("" for unnamed layers).
    std::array<std::string, 32> layers{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    /// Pairs of layers whose objects do not collide.
    std::vector<std::pair<int32_t, int32_t>> ignoredLayerCollisions;
    /// Acceleration of bodies that use gravity.
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    /// Seconds between fixed steps.
    float fixedTimestep = 0.02f;
    /// The most deltaTime can be in one frame.
    float maximumDeltaTime = 1.0f / 3.0f;
    /// The named input axes.
    std::vector<InputAxis> inputAxes;
    /// Quality level names, and the one in use at start.
    std::vector<std::string> qualityLevels{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    int32_t defaultQuality = 5;
    /// The display at start.
    Resolution screenResolution{1920, 1080, 60};
    std::vector<Resolution> screenResolutions{{1920, 1080, 60}};
    float screenDpi = 96.0f;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    int32_t sleepTimeout = SleepTimeout::SystemSetting;
    bool fullScreen = true;
    /// Application facts.
    std::string version = "1.0";
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    SystemLanguage systemLanguage = SystemLanguage::English;
    int32_t targetFrameRate = -1;

    /// Reads a settings file of the content folder; SceneFileError naming the key when it is rejected.
    static ProjectSettings Read(std::string_view contentPath = "project.json");
    /// Reads settings text as if it were the named file.
    static ProjectSettings Parse(std::string_view fileName, std::string_view text);

    /// The settings in force (the defaults until some are applied).
    static std::shared_ptr<const ProjectSettings> Current();
    /// Puts these settings in force: clocks, gravity and layer matrix of the running runtime,
    /// screen, quality and application facts.
    void Apply() const;

    /// The number of a named layer, -1 when no layer has that name.
    int32_t NameToLayer(std::string_view name) const;
    /// The name of a layer ("" when unnamed or out of range).
    std::string LayerToName(int32_t layer) const;
    /// An axis by name, or null.
    const InputAxis* FindAxis(std::string_view name) const;
};

} // namespace engine
