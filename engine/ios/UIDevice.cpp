/*
 * Keeps one process-wide version text that the accessors share and StaticState can reset.
 */
#include "engine/ios/UIDevice.h"

#include <cstdlib>

#include "engine/lang/StaticState.h"

namespace engine {

namespace {

constexpr const char* kStartVersion = "11.0";

// Function-local, so the string is built on first use, even from another file's static
// initialiser.
std::string& Version() {
    static std::string version = kStartVersion;
    return version;
}

[[maybe_unused]] const bool registered = StaticState::Register(
    "UIDevice", [] { Version() = kStartVersion; }, [] { return Version() == kStartVersion; });

} // namespace

std::string UIDevice::systemVersion() { return Version(); }
void UIDevice::set_systemVersion(std::string value) { Version() = std::move(value); }

float UIDevice::systemVersionFloatValue() { return std::strtof(Version().c_str(), nullptr); }

} // namespace engine
