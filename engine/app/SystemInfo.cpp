#include "engine/app/SystemInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include "engine/lang/StaticState.h"

namespace engine {

namespace {

struct State {
    std::mutex lock;
    std::optional<std::string> set;
};

State& TheState() {
    static auto* state = new State();
    return *state;
}

[[maybe_unused]] const bool resetRegistered = StaticState::Register(
    "SystemInfo",
    [] {
        std::lock_guard guard(TheState().lock);
        TheState().set.reset();
    },
    [] {
        std::lock_guard guard(TheState().lock);
        return !TheState().set.has_value();
    });

// The value of KEY=value or KEY="value" in an os-release text, else empty.
std::string OsReleaseValue(std::string_view text, std::string_view key) {
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        if (line.size() <= key.size() || line.compare(0, key.size(), key) != 0 || line[key.size()] != '=') continue;
        std::string value = line.substr(key.size() + 1);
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
    std::lock_guard guard(TheState().lock);
    static const std::string device = ReadLinux();
    if (!TheState().set) return device;
    return *TheState().set;
}

void SystemInfo::set_operatingSystem(std::string value) {
    std::lock_guard guard(TheState().lock);
    TheState().set = std::move(value);
}

} // namespace engine
