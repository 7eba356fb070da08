#pragma once
// Facts about the device the game runs on.

#include <string>
#include <string_view>

namespace engine {

class SystemInfo {
public:
    /// The operating system's description: on Linux "Linux <kernel release> <distribution> 64bit".
    static std::string operatingSystem();
    /// Replaces the description until the play session ends (tests, other devices).
    static void set_operatingSystem(std::string value);

    /// The description built from a kernel release and the text of an os-release file.
    static std::string DescribeLinux(std::string_view kernelRelease, std::string_view osRelease);
};

} // namespace engine
