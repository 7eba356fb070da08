/*
 * Forwards the static preference calls to one process-wide PreferencesStore. Each call fetches the
 * store through CurrentStore, which returns its own shared_ptr, so the mutex guards only the
 * pointer and the store's work runs after it is released. A call that overlaps SetStore therefore
 * finishes on the store it fetched.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <mutex>
#include <utility>

#include "engine/lang/StaticState.h"

namespace engine {

namespace {

struct Current {
    std::mutex mutex;
    std::shared_ptr<PreferencesStore> store;
};

// The function-local static is built on first use, so code running during static initialisation
// can reach it in any order.
Current& TheCurrent() {
    static Current current;
    return current;
}

// A session's store closes (saving what is pending) with the session; the next starts in memory.
[[maybe_unused]] const bool resetRegistered = StaticState::Register(
    "PlayerPrefs", [] { PlayerPrefs::SetStore(nullptr); },
    [] {
        // True while no store is held; a CurrentStore call after the reset creates one and makes
        // this false.
        std::lock_guard lock(TheCurrent().mutex);
        return !TheCurrent().store;
    });

} // namespace

void PlayerPrefs::SetStore(std::shared_ptr<PreferencesStore> store) {
    Current& current = TheCurrent();
    // Declared before the lock's block so that it outlives the lock. If another caller still holds
    // the store, it closes only when that last holder lets go.
    std::shared_ptr<PreferencesStore> previous;
    {
        std::lock_guard lock(current.mutex);
        previous = std::exchange(current.store, std::move(store));
    }
    // The previous store saves as it closes, outside the lock.
}

std::shared_ptr<PreferencesStore> PlayerPrefs::CurrentStore() {
    Current& current = TheCurrent();
    std::lock_guard lock(current.mutex);
    // Created under the lock, so two simultaneous first callers share one store.
    if (!current.store) current.store = std::make_shared<PreferencesStore>();
    return current.store;
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) { CurrentStore()->SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { CurrentStore()->SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { CurrentStore()->SetString(key, value); }
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) { return CurrentStore()->GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return CurrentStore()->GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return CurrentStore()->GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) { return CurrentStore()->HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { CurrentStore()->DeleteKey(key); }
void PlayerPrefs::DeleteAll() { CurrentStore()->DeleteAll(); }
void PlayerPrefs::Save() { CurrentStore()->Save(); }

} // namespace engine
