#pragma once
// Fuzz targets: each *Fuzz.cpp here defines one with SKARVEL_FUZZ_TARGET(Name). The clang
// build makes a libFuzzer executable of each; the test suite replays every stored input of
// tests/fuzz/corpus/<Name>/ through the same function.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

using Entry = void (*)(const uint8_t* data, std::size_t size);

struct Target {
    const char* name;
    Entry entry;
};

/// Every target linked into this executable, in name order.
const std::vector<Target>& Targets();
/// Adds a target; used by SKARVEL_FUZZ_TARGET.
bool Register(const char* name, Entry entry);

/// A property an input broke. Not an engine exception, so no target's expected-error handler
/// swallows it: libFuzzer reports it as a crash, the replay as a failure.
class PropertyFailed : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Throws PropertyFailed with what when condition is false.
inline void Check(bool condition, const std::string& what) {
    if (!condition) throw PropertyFailed(what);
}

/// Takes the input apart: leading bytes as small choices, then the rest.
class Input {
public:
    Input(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    /// The next byte, 0 once the input is used up.
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    /// The next up to most bytes as text.
    std::string_view Text(std::size_t most) {
        const std::size_t count = std::min(most, size_ - at_);
        std::string_view text(reinterpret_cast<const char*>(data_) + at_, count);
        at_ += count;
        return text;
    }
    /// What is left.
    std::string_view Rest() { return Text(size_ - at_); }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace fuzz

#define SKARVEL_FUZZ_TARGET(Name)                                                                   \
    static void Fuzz##Name(const uint8_t* data, std::size_t size);                                 \
    [[maybe_unused]] static const bool fuzz##Name##Registered = ::fuzz::Register(#Name, &Fuzz##Name); \
    static void Fuzz##Name(const uint8_t* data, std::size_t size)
