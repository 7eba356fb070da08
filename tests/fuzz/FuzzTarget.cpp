/*
 * Keeps the targets in a function-local static, built on first use, so registrations running
 * during static initialisation can add to it in any order. Register inserts each at its sorted
 * place.
 */
#include "tests/fuzz/FuzzTarget.h"

#include <algorithm>
#include <cstring>

namespace fuzz {

namespace {
std::vector<Target>& All() {
    static std::vector<Target> targets;
    return targets;
}
} // namespace

const std::vector<Target>& Targets() { return All(); }

bool Register(const char* name, Entry entry) {
    auto& targets = All();
    targets.insert(std::upper_bound(targets.begin(), targets.end(), name,
                                    [](const char* n, const Target& t) { return std::strcmp(n, t.name) < 0; }),
                   Target{name, entry});
    return true;
}

} // namespace fuzz
