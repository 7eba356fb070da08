/*
 * Maps an interaction category to the level change and command configured for it. HitResponse
 * falls back on this table when none of its exact entries fits a code.
 */
#include "world/hits/HitTable.h"

#include "engine/reflection/Registration.h"
#include "world/hits/HitEntry.h"

namespace skarvel {

// Compares the whole category value, not single bits: 0x500000, which combines the first and
// third, finds nothing. The result points into this table, so it is valid only as long as the
// table is. Category1 returns an entry whose default amount is 0, which is different from null.
const HitTableEntry* HitTable::For(int32_t category) const {
    switch (category) {
    case 0x100000: return &Category1;
    case 0x200000: return &Category2;
    case 0x400000: return &Category3;
    case 0x800000: return &Category4;
    case 0x2000000: return &Category5;
    default: return nullptr;
    }
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Struct<HitEntry>("skarvel.HitEntry")
        .Field("Code", &HitEntry::Code)
        .Field("Amount", &HitEntry::Amount)
        .Field("Command", &HitEntry::Command);
    engine::Registration::Struct<HitTableEntry>("skarvel.HitTableEntry")
        .Field("Amount", &HitTableEntry::Amount)
        .Field("Command", &HitTableEntry::Command);
    engine::Registration::Struct<HitTable>("skarvel.HitTable")
        .Field("Category1", &HitTable::Category1)
        .Field("Category2", &HitTable::Category2)
        .Field("Category3", &HitTable::Category3)
        .Field("Category4", &HitTable::Category4)
        .Field("Category5", &HitTable::Category5);
}
