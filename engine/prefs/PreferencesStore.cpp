/*
 * Maps typed preference calls onto the rows of one KeyValueFile, tagging each value with a type
 * code and widening int32 to int64 and float to double. Getters check both the code and the held
 * form through HeldAs, and give the default on a mismatch. Setters and deletes change only pending
 * state until Save commits it and turns a failure into an exception.
 */
#include "engine/prefs/PreferencesStore.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/prefs/PlayerPrefsException.h"
#include "engine/lang/Exceptions.h"

namespace engine {

namespace {

constexpr const char* kPrefsTable = "prefs";

// The type column of each row.
enum PrefsValueType : int32_t { kStoredInt = 0, kStoredFloat = 1, kStoredString = 2 };

} // namespace

PreferencesStore::PreferencesStore() : file_(kPrefsTable) {}

PreferencesStore::PreferencesStore(std::filesystem::path file) : file_(std::move(file), kPrefsTable) {}

void PreferencesStore::SetInt(std::string_view key, int32_t value) {
    file_.Set(key, StoredValue{kStoredInt, static_cast<int64_t>(value)});
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    // A double represents each finite float exactly, so the cast back in GetFloat loses nothing.
    file_.Set(key, StoredValue{kStoredFloat, static_cast<double>(value)});
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    file_.Set(key, StoredValue{kStoredString, std::string(value)});
}

int32_t PreferencesStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto held = HeldAs<int64_t>(file_.Find(key), kStoredInt);
    // A row holds 64 bits, so 2147483648 gives the default here instead of wrapping to a negative
    // number.
    if (!held || *held < std::numeric_limits<int32_t>::min() || *held > std::numeric_limits<int32_t>::max())
        return defaultValue;
    return static_cast<int32_t>(*held);
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto held = HeldAs<double>(file_.Find(key), kStoredFloat);
    if (!held) return defaultValue;
    // Only a file written by someone else holds a double beyond float range.
    if (std::fabs(*held) > std::numeric_limits<float>::max()) {
        // Casting an out-of-range double to float is undefined, so 1e39 gives infinity and -1e39
        // gives -infinity. NaN fails the comparison above and takes the plain cast.
        constexpr float infinity = std::numeric_limits<float>::infinity();
        return std::signbit(*held) ? -infinity : infinity;
    }
    return static_cast<float>(*held);
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto held = HeldAs<std::string>(file_.Find(key), kStoredString);
    return held ? *held : std::string(defaultValue);
}

// Ignores the type: a key holding a string counts as present though GetInt returns its default.
bool PreferencesStore::HasKey(std::string_view key) const { return file_.Find(key).has_value(); }

void PreferencesStore::DeleteKey(std::string_view key) { file_.Remove(key); }

void PreferencesStore::DeleteAll() { file_.Clear(); }

void PreferencesStore::Save() {
    std::string message;
    // A failed commit keeps the changes pending, so a caller can free space and call Save again.
    switch (file_.Commit(&message)) {
    case CommitResult::Committed: return;
    case CommitResult::StoreFull: throw PlayerPrefsException("Could not store preference value: " + message);
    case CommitResult::Failed: throw IOError("Could not save the preferences: " + message);
    }
}

void PreferencesStore::InjectStoreFull() { file_.InjectStoreFull(); }

} // namespace engine
