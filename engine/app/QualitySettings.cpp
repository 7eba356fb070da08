/*
 * Holds the list of quality level names and the index in use behind one mutex. Both setters clamp
 * the index against the list, so it stays on an existing name, or at 0 when the list is empty. A
 * StaticState reset restores the six starting names and level 5.
 */
#include "engine/app/QualitySettings.h"

#include <algorithm>
#include <mutex>

#include "engine/lang/StaticState.h"

namespace engine {

namespace {

struct Levels {
    std::vector<std::string> names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    int32_t current = 5;
    bool operator==(const Levels&) const = default;
};

struct QualityState {
    std::mutex lock;
    Levels levels;
};

QualityState& TheQualityState() {
    static auto* state = new QualityState();
    return *state;
}

[[maybe_unused]] const bool qualityStateRegistered = StaticState::Register(
    "QualitySettings",
    [] {
        std::lock_guard guard(TheQualityState().lock);
        TheQualityState().levels = Levels();
    },
    [] {
        std::lock_guard guard(TheQualityState().lock);
        return TheQualityState().levels == Levels();
    });

} // namespace

std::vector<std::string> QualitySettings::names() {
    std::lock_guard guard(TheQualityState().lock);
    return TheQualityState().levels.names;
}

void QualitySettings::set_names(std::vector<std::string> value) {
    std::lock_guard guard(TheQualityState().lock);
    auto& levels = TheQualityState().levels;
    levels.names = std::move(value);
    // A shorter list can leave the index past its end: with level 5 in use, three new names give
    // clamp(5, 0, 2) = 2. The inner max keeps the upper bound at 0 for an empty list, since
    // std::clamp is undefined when the upper bound is below the lower.
    levels.current = std::clamp(levels.current, 0, std::max(0, static_cast<int32_t>(levels.names.size()) - 1));
}

int32_t QualitySettings::GetQualityLevel() {
    std::lock_guard guard(TheQualityState().lock);
    return TheQualityState().levels.current;
}

void QualitySettings::SetQualityLevel(int32_t index, bool) {
    std::lock_guard guard(TheQualityState().lock);
    auto& levels = TheQualityState().levels;
    // With six names, 9 becomes 5 and -1 becomes 0.
    levels.current = std::clamp(index, 0, std::max(0, static_cast<int32_t>(levels.names.size()) - 1));
}

} // namespace engine
