#pragma once
// A set of layers as a bit mask over the 32 layers. Converts to and from the plain
// int mask the queries take; scene files store it as that number.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    /// Bit i is layer i.
    int32_t value = 0;

    constexpr LayerMask() noexcept = default;
    constexpr LayerMask(int32_t mask) noexcept : value(mask) {}
    constexpr operator int32_t() const noexcept { return value; }

    /// The layer of that name in the project's layers; -1 for an empty name or one no layer has.
    static int32_t NameToLayer(std::string_view layerName);
    /// The name of a layer ("" when unnamed or outside 0 to 31).
    static std::string LayerToName(int32_t layer);
    /// The mask of the named layers; names that are no layer add nothing.
    static int32_t GetMask(std::initializer_list<std::string_view> layerNames);

    /// The mask as a number, as the runtime prints it.
    std::string ToString() const { return std::to_string(value); }
    bool operator==(const LayerMask&) const = default;
};

} // namespace engine
