#pragma once
// The process-wide cache of compiled patterns, keyed by pattern and options,
// bounded and least-recently-used first out. Safe to use from any thread.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/text/RegexCode.h"

namespace engine {

class RegexCache {
public:
    /// The compiled form of pattern with options, compiled now when it is not cached.
    static std::shared_ptr<const RegexCode> GetOrAdd(std::string pattern, RegexOptions options);
    /// How many patterns the cache keeps at most (15 by default).
    static int32_t MaxSize();
    /// Sets the bound, dropping the least recently used entries over it; ArgumentOutOfRangeError when negative.
    static void SetMaxSize(int32_t value);
    /// How many patterns are cached now.
    static int32_t Count();
};

} // namespace engine
