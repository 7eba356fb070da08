/*
 * Keeps one process-wide list of entries, created on first use, which the CallLog methods reach
 * through Log().
 */
#include "tests/support/CallLog.h"

namespace engine::testing {

namespace {
std::vector<std::string>& Log() {
    static std::vector<std::string> entries;
    return entries;
}
} // namespace

void CallLog::Record(std::string entry) { Log().push_back(std::move(entry)); }

std::vector<std::string> CallLog::Take() {
    std::vector<std::string> taken;
    // The swap empties the shared list and moves its contents out without copying a string.
    taken.swap(Log());
    return taken;
}

const std::vector<std::string>& CallLog::Entries() { return Log(); }

void CallLog::Clear() { Log().clear(); }

} // namespace engine::testing
