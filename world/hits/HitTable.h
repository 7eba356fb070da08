#pragma once
// Level changes and commands by interaction category.

#include <cstdint>
#include <string>

namespace skarvel {

struct HitTableEntry {
    int32_t Amount = 0;
    std::string Command;
};

class HitTable {
public:
    /// Categories 0x100000, 0x200000, 0x400000, 0x800000 and 0x2000000.
    HitTableEntry Category1{0, {}};
    HitTableEntry Category2{-1, {}};
    HitTableEntry Category3{-2, {}};
    HitTableEntry Category4{-3, {}};
    HitTableEntry Category5{-99, {}};

    /// The entry of a category (code AND 0xFFF00000); null for a category without one.
    const HitTableEntry* For(int32_t category) const;
};

} // namespace skarvel
