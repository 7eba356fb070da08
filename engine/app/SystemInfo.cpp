/*
 * Builds a one-line description of the Linux system from the kernel release and the os-release
 * file, and lets a caller replace it. The replacement sits behind a mutex and wins over the
 * detected text until a StaticState reset clears it.
 */
#include "engine/app/SystemInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include "engine/lang/StaticState.h"

namespace engine {

namespace {

struct SystemInfoState {
    std::mutex lock;
    std::optional<std::string> set;
};

SystemInfoState& TheSystemInfoState() {
    static auto* state = new SystemInfoState();
    return *state;
}

[[maybe_unused]] const bool systemInfoStateRegistered = StaticState::Register(
    "SystemInfo",
    [] {
        std::lock_guard guard(TheSystemInfoState().lock);
        TheSystemInfoState().set.reset();
    },
    [] {
        std::lock_guard guard(TheSystemInfoState().lock);
        // An empty replacement still counts as set, because the optional tells "set to nothing"
        // from "not set".
        return !TheSystemInfoState().set.has_value();
    });

// The value of KEY=value or KEY="value" in an os-release text, else empty.
std::string OsReleaseValue(std::string_view text, std::string_view key) {
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        // The size test comes first so that the character after the key exists. Requiring '='
        // there makes NAME match NAME=Debian but not NAMES=x, and PRETTY_NAME fails because the
        // key must start the line.
        if (line.size() <= key.size() || line.compare(0, key.size(), key) != 0 || line[key.size()] != '=') continue;
        std::string value = line.substr(key.size() + 1);
        // Quotes go only as a matching pair; escapes inside the value stay as written.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

std::string ReadLinux() {
    utsname names{};
    const std::string release = uname(&names) == 0 ? names.release : "";
    std::ifstream file("/etc/os-release");
    std::stringstream text;
    // A file that cannot be opened leaves the text empty, and DescribeLinux then leaves out the
    // distribution.
    text << file.rdbuf();
    return SystemInfo::DescribeLinux(release, text.str());
}

} // namespace

std::string SystemInfo::DescribeLinux(std::string_view kernelRelease, std::string_view osRelease) {
    std::string distribution = OsReleaseValue(osRelease, "PRETTY_NAME");
    if (distribution.empty()) distribution = OsReleaseValue(osRelease, "NAME");
    std::string text = "Linux";
    if (!kernelRelease.empty()) text += " " + std::string(kernelRelease);
    if (!distribution.empty()) text += " " + distribution;
    return text + " 64bit";
}

std::string SystemInfo::operatingSystem() {
    std::lock_guard guard(TheSystemInfoState().lock);
    // Detected once, on the first call, even if a replacement is set; a reset does not read it
    // again. ReadLinux takes no lock, so running it under the guard cannot deadlock.
    static const std::string device = ReadLinux();
    if (!TheSystemInfoState().set) return device;
    return *TheSystemInfoState().set;
}

void SystemInfo::set_operatingSystem(std::string value) {
    std::lock_guard guard(TheSystemInfoState().lock);
    TheSystemInfoState().set = std::move(value);
}

} // namespace engine
