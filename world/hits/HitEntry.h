#pragma once

#include <cstdint>
#include <string>

namespace skarvel {

/// A level change and a command for one exact interaction code.
struct HitEntry {
    HitEntry() = default;
    explicit HitEntry(int32_t code) : Code(code) {}
    HitEntry(int32_t code, int32_t amount, std::string command) : Code(code), Amount(amount), Command(std::move(command)) {}

    int32_t Code = 0;
    int32_t Amount = 0;
    /// May be empty.
    std::string Command;
};

} // namespace skarvel
