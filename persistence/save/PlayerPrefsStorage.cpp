/*
 * Passes each storage call straight to the engine's static PlayerPrefs functions and holds no
 * values of its own, then registers the class with its base and default constructor.
 */
#include "persistence/save/PlayerPrefsStorage.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

using engine::PlayerPrefs;

bool PlayerPrefsStorage::HasKey(std::string_view key) { return PlayerPrefs::HasKey(key); }
// A missing key and a stored empty text look alike here; HasKey tells them apart.
std::optional<std::string> PlayerPrefsStorage::GetString(std::string_view key) { return PlayerPrefs::GetString(key); }
void PlayerPrefsStorage::SetString(std::string_view key, std::string_view value) { PlayerPrefs::SetString(key, value); }
void PlayerPrefsStorage::DeleteKey(std::string_view key) { PlayerPrefs::DeleteKey(key); }
void PlayerPrefsStorage::Save() { PlayerPrefs::Save(); }
void PlayerPrefsStorage::DeleteAll() { PlayerPrefs::DeleteAll(); }

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::PlayerPrefsStorage>("skarvel.PlayerPrefsStorage")
        .Base<skarvel::ISaveStorage>()
        .Constructor<>();
}
