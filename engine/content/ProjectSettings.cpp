/*
 * Turns JSON settings text into a ProjectSettings value and puts such a value in force. Parse
 * gives the document to a Reader, which starts from the default values, overwrites what the file
 * names and throws SceneFileError at the first problem, so a caller gets complete settings or
 * none. Nothing global changes until Apply, which publishes a copy as the shared snapshot and then
 * pushes the values into the clock, physics, screen, quality and application classes. Current
 * hands out that snapshot under the same mutex, and a registered reset puts the default snapshot
 * back.
 */
#include "engine/content/ProjectSettings.h"

#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/app/Screen.h"
#include "engine/content/SceneFileError.h"
#include "engine/content/ValueReader.h"
#include "engine/physics/Physics.h"
#include "engine/lang/StaticState.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

using json = nlohmann::json;

constexpr float kMinimumFixedTimestep = 0.0001f;

// The snapshot is replaced as a whole and not edited in place, so a reader that took the pointer
// earlier keeps consistent settings without holding the lock.
struct State {
    std::mutex lock;
    std::shared_ptr<const ProjectSettings> current = std::make_shared<ProjectSettings>();
};

// Built at the first call, so static initializers can use it in any order, and not deleted, so
// code running at exit still finds a live mutex.
State& TheState() {
    static auto* state = new State();
    return *state;
}

// The constant exists so that Register runs during static initialization. The reset swaps the
// snapshot alone; values that Apply pushed into Time, Physics or Screen are not touched here.
[[maybe_unused]] const bool resetRegistered = StaticState::Register("ProjectSettings", [] {
    std::lock_guard guard(TheState().lock);
    TheState().current = std::make_shared<ProjectSettings>();
});

// Reads the settings file's keys with the file and key named in every error.
class Reader {
public:
    // Only a reference to the document is kept, so it must outlive the reader; in Parse it is a
    // local that lasts through Read.
    Reader(std::string file, const json& document) : file_(std::move(file)), document_(document) {}

    [[noreturn]] void Fail(const std::string& key, const std::string& reason) const {
        throw SceneFileError(file_, "", key, reason);
    }

    // Null means the key is absent. A key written with a JSON null is still found and goes on to
    // conversion.
    const json* Find(const json& in, const char* key) const {
        auto found = in.find(key);
        return found == in.end() ? nullptr : &*found;
    }

    // ValueReader is told neither the file nor the key, so its exceptions are turned into Fail,
    // which adds both.
    template <class T>
    T As(const json& value, const std::string& key) const {
        try {
            return ValueReader::ReadAs(typeid(T), value).template As<T>();
        } catch (const std::exception& error) {
            Fail(key, error.what());
        }
    }

    // An absent key leaves out as it was, which is how the default values survive. The prefix only
    // shapes the key in errors: "version" with "application." is reported as application.version.
    template <class T>
    void Optional(const json& in, const char* key, T& out, const std::string& prefix = "") const {
        if (const json* value = Find(in, key)) out = As<T>(*value, prefix + key);
    }

    // The key must be present: Read looks up quality, screen and application with Find before this
    // is reached.
    const json& Object(const json& in, const char* key, const std::string& prefix = "") const {
        const json* value = Find(in, key);
        if (!value->is_object()) Fail(prefix + key, "expected an object");
        return *value;
    }

    // A misspelt key would otherwise be skipped and its default used silently, so a key outside
    // the list is an error.
    void Keys(const json& in, std::initializer_list<const char*> allowed, const std::string& prefix) const {
        for (const auto& item : in.items()) {
            bool known = false;
            for (const char* key : allowed) known = known || item.key() == key;
            if (!known) Fail(prefix + item.key(), "unknown key");
        }
    }

    // Takes a name or a number. Names are looked up in the settings being read, not in those in
    // force. With layers ["Default", "Player"], both "Player" and 1 give 1.
    int32_t Layer(const ProjectSettings& settings, const json& value, const std::string& key) const {
        if (value.is_string()) {
            const int32_t layer = settings.NameToLayer(value.get<std::string>());
            if (layer < 0) Fail(key, "no layer named '" + value.get<std::string>() + "'");
            return layer;
        }
        const int32_t layer = As<int32_t>(value, key);
        if (layer < 0 || layer > 31) Fail(key, "layers are numbered 0 to 31");
        return layer;
    }

    ProjectSettings Read() const {
        if (!document_.is_object()) Fail("", "project settings are a JSON object");
        Keys(document_, {"tags", "layers", "layerCollisionMatrix", "gravity", "fixedTimestep", "maximumDeltaTime",
                         "inputAxes", "quality", "screen", "application"},
             "");
        ProjectSettings settings;
        if (const json* tags = Find(document_, "tags")) {
            if (!tags->is_array()) Fail("tags", "expected a list of tag names");
            // A list in the file replaces the default tags instead of adding to them.
            settings.tags.clear();
            for (const auto& tag : *tags) settings.tags.push_back(As<std::string>(tag, "tags"));
        }
        if (const json* layers = Find(document_, "layers")) {
            // The size limit keeps the index below inside the 32-element array.
            if (!layers->is_array() || layers->size() > 32) Fail("layers", "expected a list of at most 32 names");
            // Blanks the default names first: a file that lists two layers leaves 2 to 31 unnamed,
            // without the default Water at 4 and UI at 5.
            settings.layers = {};
            for (size_t i = 0; i < layers->size(); ++i)
                settings.layers[i] = As<std::string>((*layers)[i], "layers[" + std::to_string(i) + "]");
        }
        // Has to follow the layers section, because names in the pairs are resolved against
        // settings.layers. With layers ["Default", "Player", "Debris"] the pair ["Player",
        // "Debris"] is stored as (1, 2).
        if (const json* matrix = Find(document_, "layerCollisionMatrix")) {
            if (!matrix->is_array()) Fail("layerCollisionMatrix", "expected a list of layer pairs");
            for (const auto& pair : *matrix) {
                if (!pair.is_array() || pair.size() != 2) Fail("layerCollisionMatrix", "expected a pair of layers");
                settings.ignoredLayerCollisions.emplace_back(Layer(settings, pair[0], "layerCollisionMatrix"),
                                                             Layer(settings, pair[1], "layerCollisionMatrix"));
            }
        }
        Optional(document_, "gravity", settings.gravity);
        Optional(document_, "fixedTimestep", settings.fixedTimestep);
        // A tiny step never lets the fixed-step loop catch up; the engine accepts 0.0001 s and more.
        if (!(settings.fixedTimestep >= kMinimumFixedTimestep))
            Fail("fixedTimestep", "the fixed step must be at least 0.0001 seconds");
        Optional(document_, "maximumDeltaTime", settings.maximumDeltaTime);
        // The negated comparison also rejects NaN, for which "greater than" is false.
        if (!(settings.maximumDeltaTime > 0.0f)) Fail("maximumDeltaTime", "must be positive");
        if (const json* axes = Find(document_, "inputAxes")) {
            if (!axes->is_array()) Fail("inputAxes", "expected a list of axes");
            for (const auto& axis : *axes) settings.inputAxes.push_back(ReadAxis(axis));
        }
        if (Find(document_, "quality")) ReadQuality(settings);
        if (Find(document_, "screen")) ReadScreen(settings);
        if (Find(document_, "application")) {
            const json& app = Object(document_, "application");
            Keys(app, {"version", "platform", "systemLanguage", "targetFrameRate"}, "application.");
            Optional(app, "version", settings.version, "application.");
            Optional(app, "platform", settings.platform, "application.");
            Optional(app, "systemLanguage", settings.systemLanguage, "application.");
            Optional(app, "targetFrameRate", settings.targetFrameRate, "application.");
        }
        return settings;
    }

    InputAxis ReadAxis(const json& value) const {
        const std::string prefix = "inputAxes.";
        if (!value.is_object() || !value.contains("name")) Fail("inputAxes", "an axis is an object with a name");
        Keys(value, {"name", "negativeButton", "positiveButton", "altNegativeButton", "altPositiveButton", "gravity",
                     "dead", "sensitivity", "snap", "invert", "type", "axis", "joyNum"},
             prefix);
        InputAxis axis;
        Optional(value, "name", axis.name, prefix);
        Optional(value, "negativeButton", axis.negativeButton, prefix);
        Optional(value, "positiveButton", axis.positiveButton, prefix);
        Optional(value, "altNegativeButton", axis.altNegativeButton, prefix);
        Optional(value, "altPositiveButton", axis.altPositiveButton, prefix);
        Optional(value, "gravity", axis.gravity, prefix);
        Optional(value, "dead", axis.dead, prefix);
        Optional(value, "sensitivity", axis.sensitivity, prefix);
        Optional(value, "snap", axis.snap, prefix);
        Optional(value, "invert", axis.invert, prefix);
        // The text must match exactly, including case; without the key the axis keeps its default
        // type.
        if (const json* type = Find(value, "type")) {
            const std::string text = As<std::string>(*type, prefix + "type");
            if (text == "KeyOrMouseButton") axis.type = AxisType::KeyOrMouseButton;
            else if (text == "MouseMovement") axis.type = AxisType::MouseMovement;
            else if (text == "JoystickAxis") axis.type = AxisType::JoystickAxis;
            else Fail(prefix + "type", "expected KeyOrMouseButton, MouseMovement or JoystickAxis");
        }
        Optional(value, "axis", axis.axis, prefix);
        Optional(value, "joyNum", axis.joyNum, prefix);
        // Both ends are included: axis 27 and joystick 16 pass, 28 and 17 fail.
        if (axis.axis < 0 || axis.axis > 27) Fail(prefix + "axis", "axes are numbered 0 to 27");
        if (axis.joyNum < 0 || axis.joyNum > 16) Fail(prefix + "joyNum", "joysticks are numbered 0 (any) to 16");
        return axis;
    }

    void ReadQuality(ProjectSettings& settings) const {
        const json& quality = Object(document_, "quality");
        Keys(quality, {"levels", "default"}, "quality.");
        if (const json* levels = Find(quality, "levels")) {
            if (!levels->is_array() || levels->empty()) Fail("quality.levels", "expected a list of level names");
            settings.qualityLevels.clear();
            for (const auto& level : *levels) settings.qualityLevels.push_back(As<std::string>(level, "quality.levels"));
            // The previous default index may not fit the new list, so the last level takes over
            // unless the file names one: three levels give 2.
            settings.defaultQuality = static_cast<int32_t>(settings.qualityLevels.size()) - 1;
        }
        Optional(quality, "default", settings.defaultQuality, "quality.");
        // Runs on the final value, whichever keys were present. A file that gives only a default
        // is checked against the six built-in levels, so 5 passes and 6 fails.
        if (settings.defaultQuality < 0 || settings.defaultQuality >= static_cast<int32_t>(settings.qualityLevels.size()))
            Fail("quality.default", "not a level of the list");
    }

    void ReadScreen(ProjectSettings& settings) const {
        const json& screen = Object(document_, "screen");
        Keys(screen, {"width", "height", "dpi", "orientation", "sleepTimeout", "fullScreen", "resolutions"}, "screen.");
        // Must look at the keys themselves, because a size from the file may equal the default
        // 1920 by 1080. One key is enough: a file with only width 1280 gets 1280 by 1080.
        const bool sized = Find(screen, "width") || Find(screen, "height");
        Optional(screen, "width", settings.screenResolution.width, "screen.");
        Optional(screen, "height", settings.screenResolution.height, "screen.");
        if (settings.screenResolution.width <= 0 || settings.screenResolution.height <= 0)
            Fail("screen", "width and height must be positive");
        Optional(screen, "dpi", settings.screenDpi, "screen.");
        Optional(screen, "orientation", settings.orientation, "screen.");
        Optional(screen, "sleepTimeout", settings.sleepTimeout, "screen.");
        Optional(screen, "fullScreen", settings.fullScreen, "screen.");
        // Without a mode list the window's own size is the single mode, so the list does not end
        // up empty.
        settings.screenResolutions = {settings.screenResolution};
        // For example, "resolutions": [[1280, 720, 60]] with neither width nor height makes that
        // mode both the list and the window's size.
        if (const json* modes = Find(screen, "resolutions")) {
            if (!modes->is_array() || modes->empty()) Fail("screen.resolutions", "expected a list of [width, height, hz]");
            settings.screenResolutions.clear();
            for (const auto& mode : *modes) {
                if (!mode.is_array() || mode.size() != 3) Fail("screen.resolutions", "expected [width, height, hz]");
                settings.screenResolutions.push_back({As<int32_t>(mode[0], "screen.resolutions"),
                                                      As<int32_t>(mode[1], "screen.resolutions"),
                                                      As<int32_t>(mode[2], "screen.resolutions")});
            }
            // Without its own size the window takes the display's first mode.
            if (!sized) settings.screenResolution = settings.screenResolutions.front();
        }
    }

private:
    std::string file_;
    const json& document_;
};

} // namespace

ProjectSettings ProjectSettings::Read(std::string_view contentPath) {
    return Parse(contentPath, SceneFileError::ReadFile(contentPath));
}

ProjectSettings ProjectSettings::Parse(std::string_view fileName, std::string_view text) {
    // The last argument turns off the library's exceptions: broken text yields a discarded value,
    // which the next line reports as a SceneFileError like other rejected settings.
    const json document = json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) throw SceneFileError(std::string(fileName), "", "", "not valid JSON");
    return Reader(std::string(fileName), document).Read();
}

// The caller shares ownership, so the snapshot stays valid after a later Apply but does not show
// the new values; ask again to see them.
std::shared_ptr<const ProjectSettings> ProjectSettings::Current() {
    std::lock_guard guard(TheState().lock);
    return TheState().current;
}

void ProjectSettings::Apply() const {
    {
        // The lock covers only the swap. The setters below run without it, so code they reach
        // could call Current without deadlocking on this non-recursive mutex.
        std::lock_guard guard(TheState().lock);
        TheState().current = std::make_shared<ProjectSettings>(*this);
    }
    Time::set_fixedDeltaTime(fixedTimestep);
    Time::set_maximumDeltaTime(maximumDeltaTime);
    Physics::set_gravity(gravity);
    // Makes each pair collide again, a layer with itself included (32 * 33 / 2 = 528 calls), so
    // pairs ignored by earlier settings do not linger. The ignored pairs must follow, or this
    // would erase them.
    for (int32_t a = 0; a < 32; ++a)
        for (int32_t b = a; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, false);
    for (const auto& [a, b] : ignoredLayerCollisions) Physics::IgnoreLayerCollision(a, b, true);
    Screen::set_resolutions(screenResolutions);
    Screen::SetResolution(screenResolution.width, screenResolution.height, fullScreen, screenResolution.refreshRate);
    Screen::set_dpi(screenDpi);
    Screen::set_orientation(orientation);
    Screen::set_sleepTimeout(sleepTimeout);
    QualitySettings::set_names(qualityLevels);
    // The level is an index into the names handed over just before, so the names go first.
    QualitySettings::SetQualityLevel(defaultQuality);
    Application::set_version(version);
    Application::set_platform(platform);
    Application::set_systemLanguage(systemLanguage);
    Application::set_targetFrameRate(targetFrameRate);
}

int32_t ProjectSettings::NameToLayer(std::string_view name) const {
    // Unnamed layers are stored as "", so an empty name would match one of them: 3 in the default
    // list. If two layers share a name, the lower number wins.
    if (name.empty()) return -1;
    for (int32_t i = 0; i < 32; ++i)
        if (layers[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string ProjectSettings::LayerToName(int32_t layer) const {
    return layer < 0 || layer > 31 ? std::string() : layers[static_cast<size_t>(layer)];
}

// The first axis wins when names repeat, which reading does not forbid. The pointer leads into
// inputAxes, so it lasts only while these settings live and that vector is unchanged; after
// Current, keep the shared pointer too.
const InputAxis* ProjectSettings::FindAxis(std::string_view name) const {
    for (const auto& axis : inputAxes)
        if (axis.name == name) return &axis;
    return nullptr;
}

} // namespace engine
