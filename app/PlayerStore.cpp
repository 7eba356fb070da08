/*
 * Chooses between a preferences file and a store in memory by testing the folder for write access
 * before opening anything. An engine exception while opening becomes a null result, which the
 * caller has to check for.
 */
#include "app/PlayerStore.h"

#include <unistd.h>

#include "engine/lang/Exceptions.h"

namespace skarvel {

namespace {
constexpr const char* kPrefsFile = "prefs.sqlite";
}

std::shared_ptr<engine::PreferencesStore> OpenPlayerStore(const std::filesystem::path& dataDir, std::FILE* err) {
    // A read-only folder still opens an existing store, but every save would then fail.
    if (::access(dataDir.c_str(), W_OK) != 0) {
        // A folder that does not exist fails the access test too, so it also ends here.
        std::fprintf(err, "skarvel: the data folder '%s' is not writable; preferences are kept in memory for this run\n",
                     dataDir.string().c_str());
        return std::make_shared<engine::PreferencesStore>();
    }
    try {
        return std::make_shared<engine::PreferencesStore>(dataDir / kPrefsFile);
    } catch (const engine::Exception& error) {
        std::fprintf(err, "skarvel: cannot open the preferences: %s\n", error.what());
        return nullptr;
    }
}

} // namespace skarvel
