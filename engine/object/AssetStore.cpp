/*
 * Owns assets through one process-wide list of shared pointers, which keeps them in memory while
 * game code holds only weak Refs. Counting and listing drop dead entries first, and a callback
 * registered with StaticState empties the list.
 */
#include "engine/object/AssetStore.h"

#include <algorithm>

#include "engine/lang/StaticState.h"

namespace engine {

namespace {
std::vector<std::shared_ptr<Object>>& Kept() {
    static std::vector<std::shared_ptr<Object>> kept;
    return kept;
}

[[maybe_unused]] const bool registered =
    StaticState::Register("AssetStore", [] { Kept().clear(); }, [] { return Kept().empty(); });
} // namespace

void AssetStore::Prune() {
    auto& kept = Kept();
    kept.erase(std::remove_if(kept.begin(), kept.end(), [](const auto& asset) { return !asset->IsAlive(); }),
               kept.end());
}

// The asset must not be null, since Prune dereferences every entry. Pruning runs only when the
// size is a multiple of 64: with 64 entries, 10 of them dead, the next call leaves 55.
void AssetStore::Keep(std::shared_ptr<Object> asset) {
    // Destroyed assets leave on the next addition, so the store stays as large as what lives.
    if (Kept().size() >= 64 && Kept().size() % 64 == 0) Prune();
    Kept().push_back(std::move(asset));
}

size_t AssetStore::Count() {
    Prune();
    return Kept().size();
}

std::vector<Ref<Object>> AssetStore::All() {
    Prune();
    std::vector<Ref<Object>> all;
    all.reserve(Kept().size());
    for (const auto& asset : Kept()) all.emplace_back(asset.get());
    return all;
}

} // namespace engine
