#pragma once
// A controller profile: a data asset describing one family of game controllers —
// which connected joysticks it applies to (by name, platform and operating system),
// which joystick inputs drive which of the game's controls, and how each control is
// shown in prompts. The device layer keeps at most one profile active.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/RuntimePlatform.h"
#include "engine/object/ScriptableObject.h"
#include "engine/render/Texture.h"
#include "input/bindings/InputBinding.h"

namespace skarvel {

class InputProfile : public engine::ScriptableObject {
public:
    /// When the profile applies to one controller name.
    struct Match {
        int32_t platformMask = 0;                    ///< platforms the rule may match on (GetPlatformMask bits)
        std::string joystickName;                    ///< the engine's joystick name, or a regular expression
        bool isRegex = false;                        ///< joystickName is a regular expression
        std::vector<std::string> platformWhitelist;  ///< when set, the system text must contain one of these
        std::vector<std::string> platformBlacklist;  ///< the system text must contain none of these
    };

    /// One joystick input of the profile and the control it drives.
    struct ProfileBinding {
        /// 0 none, 1 axis positive, 2 axis negative, 3 button.
        int32_t kind = 0;
        /// Axis number (1 to 10) or button number (0 to 19).
        int32_t index = 0;
        /// The game control it drives, or one half of the move axis.
        std::string control;

        /// The input binding on a joystick (0 any); an unknown kind logs an error and gives no binding.
        InputBinding Resolve(int32_t joystick) const;
        /// Kind and index equal and the control equal (ordinal).
        bool Matches(int32_t otherKind, int32_t otherIndex, std::string_view otherControl) const;
    };

    /// A prompt label of the controller.
    struct DisplayName {
        std::string key;                          ///< the placeholder it fills
        std::string text;                         ///< label text, translated before use
        engine::Ref<engine::Texture> displayImage;  ///< shown as image markup instead of the text when set
    };

    std::string profileName;                    ///< used in log messages
    std::vector<Match> matchRules;              ///< tried in order
    std::vector<ProfileBinding> bindings;       ///< applied in order
    std::vector<DisplayName> displayNames;      ///< prompt labels

    /// The platform's bit (0 for platforms of no bit).
    static int32_t GetPlatformMask(engine::RuntimePlatform platform);
    /// Whether the profile applies to a joystick of that name on that platform and system.
    bool Matches(std::string_view joystickName, int32_t platformMask, std::string_view operatingSystem) const;
};

} // namespace skarvel
