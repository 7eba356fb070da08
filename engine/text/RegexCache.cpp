/*
 * Shares compiled patterns through a list in order of use and a hash index into its nodes.
 * GetOrAdd looks a key up, compiles on a miss and then adds the result. One mutex guards the list,
 * the index and the bound, which must change together. Dropping an entry releases only the cache's
 * reference, so current holders are unaffected.
 */
#include "engine/text/RegexCache.h"

#include <list>
#include <mutex>
#include <unordered_map>

#include "engine/lang/Exceptions.h"
#include "engine/lang/StaticState.h"

namespace engine {
namespace {

struct Key {
    std::string pattern;
    RegexOptions options;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    size_t operator()(const Key& key) const noexcept {
        return std::hash<std::string>()(key.pattern) ^ (static_cast<size_t>(key.options) * 0x9E3779B97F4A7C15ull);
    }
};

struct Entry {
    // Repeated here so that Trim can get from the last list node to its index record.
    Key key;
    std::shared_ptr<const RegexCode> code;
};

class Cache {
public:
    std::shared_ptr<const RegexCode> Find(const Key& key) {
        std::lock_guard lock(mutex_);
        auto found = index_.find(key);
        if (found == index_.end()) return nullptr;
        // Splicing relinks the node without copying it, so the iterator held in index_ stays
        // valid.
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->code;
    }

    // Callers must use the returned code, which may be another thread's instead of the one passed
    // in.
    std::shared_ptr<const RegexCode> Add(Key key, std::shared_ptr<const RegexCode> code) {
        std::lock_guard lock(mutex_);
        // Another thread may have compiled the same pattern meanwhile: keep one.
        if (auto found = index_.find(key); found != index_.end()) return found->second->code;
        // A bound of 0 turns caching off, but the caller still gets its code.
        if (maxSize_ == 0) return code;
        // Copies the key, because the next line moves it into the index.
        entries_.push_front({key, code});
        index_.emplace(std::move(key), entries_.begin());
        Trim();
        return code;
    }

    int32_t MaxSize() {
        std::lock_guard lock(mutex_);
        return maxSize_;
    }

    void SetMaxSize(int32_t value) {
        std::lock_guard lock(mutex_);
        maxSize_ = value;
        Trim();
    }

    int32_t Count() {
        std::lock_guard lock(mutex_);
        return static_cast<int32_t>(entries_.size());
    }

private:
    // The caller must hold mutex_, and maxSize_ must not be negative, or the cast would make it
    // huge. The index record goes first because its key is read from the node being removed.
    void Trim() {
        while (entries_.size() > static_cast<size_t>(maxSize_)) {
            index_.erase(entries_.back().key);
            entries_.pop_back();
        }
    }

    std::mutex mutex_;
    int32_t maxSize_ = 15;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

} // namespace

std::shared_ptr<const RegexCode> RegexCache::GetOrAdd(std::string pattern, RegexOptions options) {
    Key key{std::move(pattern), options};
    if (auto code = TheCache().Find(key)) return code;
    // Compile outside the lock so one slow pattern does not hold up other threads.
    auto code = RegexCode::Compile(key.pattern, options);
    // Reached only when compilation succeeded, so a bad pattern is never cached and throws again
    // on each use.
    return TheCache().Add(std::move(key), std::move(code));
}

int32_t RegexCache::MaxSize() { return TheCache().MaxSize(); }

namespace {
// The 15 here must stay equal to the initial maxSize_. Resetting restores the bound but does not
// empty the cache.
[[maybe_unused]] const bool regexCacheSizeRegistered = StaticState::Register(
    "regex cache size", [] { RegexCache::SetMaxSize(15); }, [] { return RegexCache::MaxSize() == 15; });
} // namespace

void RegexCache::SetMaxSize(int32_t value) {
    if (value < 0) throw ArgumentOutOfRangeError("value");
    TheCache().SetMaxSize(value);
}

int32_t RegexCache::Count() { return TheCache().Count(); }

} // namespace engine
