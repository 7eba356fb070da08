#pragma once
// The player's preferences store in its data folder.

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/prefs/PreferencesStore.h"

namespace skarvel {

/// Opens the store of the data folder. A folder the player may not write to gives a store in
/// memory, with one notice on err; any other failure prints one line on err and gives null.
std::shared_ptr<engine::PreferencesStore> OpenPlayerStore(const std::filesystem::path& dataDir, std::FILE* err);

} // namespace skarvel
