/*
 * Works on entries in memory and touches the file only in BeginRead, Save and Clear. To read,
 * BeginRead loads the file into Values and GetString looks entries up there; to write, BeginWrite
 * empties Values, SetString fills it and Save writes it out. File errors caught here are logged
 * and not passed on to the caller.
 */
#include "input/storage/FileBindingStore.h"

#include <exception>

#include "engine/console/Debug.h"
#include "engine/io/File.h"
#include "input/InputTexts.h"

namespace skarvel {

void FileBindingStore::SetString(InputLibrary&, std::string_view key, std::string_view value) {
    Values.Set(std::string(key), std::string(value));
}

std::optional<std::string> FileBindingStore::GetString(InputLibrary&, std::string_view key) {
    std::string value;
    if (!Values.TryGetValue(std::string(key), value)) return std::nullopt;
    return value;
}

// Removes the file but leaves Values as they are, so GetString still answers from memory until the
// next BeginRead or BeginWrite.
void FileBindingStore::Clear(InputLibrary&) {
    if (!engine::File::Exists(Path)) return;
    try {
        engine::File::Delete(Path);
    } catch (const std::exception& error) {
        engine::Debug::Log(std::string(InputTexts::kFileStoreDeleteFailed) + error.what());
    }
}

void FileBindingStore::BeginRead(InputLibrary&) {
    Values.Clear();
    if (!engine::File::Exists(Path)) return;
    try {
        // ReadAllLines finishes before the first entry is set, so a failed read leaves Values
        // empty.
        for (const auto& line : engine::File::ReadAllLines(Path)) {
            const size_t separator = line.find(InputTexts::kFileStoreSeparator);
            // A line must hold exactly one separator, so neither keys nor values may contain it;
            // other lines are skipped and the rest still load.
            if (separator == std::string::npos ||
                line.find(InputTexts::kFileStoreSeparator, separator + 1) != std::string::npos) {
                engine::Debug::LogWarning(std::string(InputTexts::kFileStoreBadLine) + line);
                continue;
            }
            Values.Set(line.substr(0, separator), line.substr(separator + 1));
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string(InputTexts::kFileStoreReadFailed) + error.what());
    }
}

void FileBindingStore::Save(InputLibrary& library) {
    if (Values.Count() == 0) {
        Clear(library);
        return;
    }
    std::string text;
    for (const auto& entry : Values) text += entry.Key + InputTexts::kFileStoreSeparator + entry.Value + "\n";
    try {
        engine::File::WriteAllText(Path, text);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string(InputTexts::kFileStoreWriteFailed) + error.what());
    }
}

} // namespace skarvel
