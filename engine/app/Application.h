#pragma once

#include <string>
#include <vector>

#include "engine/app/RuntimePlatform.h"
#include "engine/app/SystemLanguage.h"
#include "engine/console/LogType.h"
#include "engine/lang/Delegate.h"

namespace engine {

/// Application-wide facts and hooks of the engine. The facts are set from the project
/// settings and the player's options, and can be read from any thread.
class Application {
public:
    using LogCallback = Delegate<void(const std::string& condition, const std::string& stackTrace, LogType type)>;

    /// Raised for every console line logged on the main thread.
    static void add_logMessageReceived(const LogCallback& handler);
    static void remove_logMessageReceived(const LogCallback& handler);
    /// Called by the console; not for game code.
    static void RaiseLogMessageReceived(const std::string& condition, const std::string& stackTrace, LogType type);

    /// True while the engine runs the game.
    static bool isPlaying();
    static void set_isPlaying(bool value);
    /// Ends the game at the end of the frame: OnApplicationQuit on active scripts, then everything is destroyed.
    static void Quit();

    /// The folder for saved data (preferences, progress); the player's --data-dir.
    static std::string persistentDataPath();
    static void set_persistentDataPath(std::string value);
    /// The folder the game's content is read from (the content folder, absolute).
    static std::string dataPath();
    /// The platform the game runs on (LinuxPlayer unless the project says otherwise).
    static RuntimePlatform platform();
    static void set_platform(RuntimePlatform value);
    /// True on phone platforms.
    static bool isMobilePlatform();
    /// The device's language.
    static SystemLanguage systemLanguage();
    static void set_systemLanguage(SystemLanguage value);
    /// Frames per second the game asks for; -1 for the platform's default.
    static int32_t targetFrameRate();
    static void set_targetFrameRate(int32_t value);
    /// The game's version text.
    static std::string version();
    static void set_version(std::string value);

    /// Records the address for whoever watches (tests, the player's report); never opens or runs anything.
    static void OpenURL(const std::string& url);
    /// The addresses OpenURL was given, in order.
    static std::vector<std::string> OpenedURLs();

    /// The user's data folder for the game when no other is given ($XDG_DATA_HOME or ~/.local/share, then "skarvel").
    static std::string DefaultDataPath();
};

} // namespace engine
