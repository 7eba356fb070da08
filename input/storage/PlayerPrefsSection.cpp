/*
 * Writes each entry straight to the preferences and notes its key in Keys, from which Save builds
 * the index. BeginWrite has to come first: it deletes the entries named by the stored index and
 * empties Keys. Reading needs no preparation.
 */
#include "input/storage/PlayerPrefsSection.h"

#include "engine/prefs/PlayerPrefs.h"
#include "input/library/InputLibrary.h"

namespace skarvel {

std::string PlayerPrefsSection::GetIndexKey(std::string_view prefix, InputLibrary& library) {
    return std::string(prefix) + library.SectionName() + InputTexts::kStoreIndexSuffix;
}

void PlayerPrefsSection::SetString(InputLibrary&, std::string_view key, std::string_view value) {
    Keys.emplace_back(key);
    engine::PlayerPrefs::SetString(Prefix + std::string(key), value);
}

std::optional<std::string> PlayerPrefsSection::GetString(InputLibrary&, std::string_view key) {
    std::string value = engine::PlayerPrefs::GetString(Prefix + std::string(key));
    // An entry stored with empty text reads as none, like a missing one.
    if (value.empty()) return std::nullopt;
    return value;
}

void PlayerPrefsSection::Clear(InputLibrary& library) {
    const std::string indexKey = GetIndexKey(Prefix, library);
    const std::string index = engine::PlayerPrefs::GetString(indexKey);
    if (index.empty()) return;
    size_t start = 0;
    // For an index listing a and b, end is 1 and a is deleted; then start is 2, no separator is
    // left and the rest, b, is deleted last. Keys must therefore not contain the separator.
    while (true) {
        const size_t end = index.find(InputTexts::kStoreIndexSeparator, start);
        engine::PlayerPrefs::DeleteKey(Prefix + index.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    engine::PlayerPrefs::DeleteKey(indexKey);
}

void PlayerPrefsSection::BeginWrite(InputLibrary& library) {
    Clear(library);
    Keys.clear();
}

void PlayerPrefsSection::Save(InputLibrary& library) {
    // With no keys the index stays absent, as BeginWrite has already deleted the old one.
    if (!Keys.empty()) {
        std::string index;
        for (const auto& key : Keys) {
            if (!index.empty()) index += InputTexts::kStoreIndexSeparator;
            index += key;
        }
        engine::PlayerPrefs::SetString(GetIndexKey(Prefix, library), index);
    }
    engine::PlayerPrefs::Save();
}

} // namespace skarvel
