/*
 * Fans writes out to a list of storages and answers reads from one of them, all through shared
 * static state. Each read goes through Reader and each write through WriteEach; both call Ready
 * first, which registers the preferences storage once. Registering and unregistering re-rank the
 * list, so the reader follows from it. No lock guards the state.
 */
#include "persistence/save/SaveStore.h"

#include <algorithm>

#include "core/log/Log.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/Format.h"
#include "engine/lang/MulticastDelegate.h"
#include "engine/lang/NumberParse.h"
#include "engine/lang/StaticState.h"
#include "engine/lang/Type.h"
#include "engine/reflection/Registration.h"
#include "persistence/PersistenceTexts.h"
#include "persistence/save/PlayerPrefsStorage.h"

namespace skarvel {

namespace {

namespace Texts = PersistenceTexts;

struct Statics {
    // Stays true after the last storage is unregistered, so the preferences storage does not come
    // back by itself.
    bool ready = false;
    // The order matters twice: it is the order of writes and it breaks ties of priority.
    std::vector<std::shared_ptr<ISaveStorage>> storages;
    // Derived from storages, so ChooseCurrent must follow each change of that list; null when the
    // list is empty.
    std::shared_ptr<ISaveStorage> current;
    engine::MulticastDelegate<void()> changed;
};

Statics statics;

// The initializer registers two functions: one puts a fresh Statics in place, the other tells
// whether the state is fresh. A field added to Statics needs its test in the second.
[[maybe_unused]] const bool staticsReset = engine::StaticState::Register(
    "SaveStore", [] { statics = Statics(); },
    [] { return !statics.ready && statics.storages.empty() && !statics.current && statics.changed.IsEmpty(); });

engine::Type Context() { return engine::Type::Of<SaveStore>(); }

std::string TypeNameOf(const ISaveStorage& storage) { return engine::Type(typeid(storage)).FullName(); }

// First use: the preferences storage is the one every game has.
Statics& Ready() {
    // The flag is set before registering because RegisterStorage calls Ready again; in the other
    // order the two would recurse without end.
    if (!statics.ready) {
        statics.ready = true;
        SaveStore::RegisterStorage(std::make_shared<PlayerPrefsStorage>());
    }
    return statics;
}

// The highest priority; the earlier registered among equals.
void ChooseCurrent(Statics& s) {
    // With priorities 0, 5, 5 in registration order the second wins, since the third is not
    // strictly greater. Priorities are compared only here, so a storage whose rank changes later
    // keeps its place until the next registration or removal.
    s.current = nullptr;
    for (const auto& storage : s.storages)
        if (!s.current || storage->Priority() > s.current->Priority()) s.current = storage;
}

// The pointer is borrowed from the shared state, so callers use it at once and test it for null.
ISaveStorage* Reader() {
    Statics& s = Ready();
    if (!s.current) LOG_ERROR(Context(), Texts::kNoStorageToRead);
    return s.current.get();
}

// Returns false only when there is no storage. An exception from one storage leaves the later ones
// unwritten and the earlier ones written.
template <class F>
bool WriteEach(F&& write) {
    Statics& s = Ready();
    if (s.storages.empty()) {
        LOG_ERROR(Context(), Texts::kNoStorageToWrite);
        return false;
    }
    // The copy keeps the iteration valid and each storage alive; one registered meanwhile misses
    // this write.
    const auto storages = s.storages;  // a storage may register another while it writes
    for (const auto& storage : storages) write(*storage);
    return true;
}

} // namespace

// Duplicates are found by pointer, so two objects of one class are both kept. A repeated call
// still ranks the storages again.
void SaveStore::RegisterStorage(const std::shared_ptr<ISaveStorage>& storage) {
    if (!storage) throw engine::ArgumentNullError("storage");
    Statics& s = Ready();
    LOG_INFO(Context(), Texts::kRegistered, TypeNameOf(*storage));
    if (std::find(s.storages.begin(), s.storages.end(), storage) == s.storages.end()) s.storages.push_back(storage);
    ChooseCurrent(s);
    // The list holds at least this storage here, so current is not null.
    LOG_INFO(Context(), Texts::kCurrent, TypeNameOf(*s.current));
}

bool SaveStore::UnregisterStorage(const std::shared_ptr<ISaveStorage>& storage) {
    if (!storage) return false;
    Statics& s = Ready();
    LOG_INFO(Context(), Texts::kUnregistered, TypeNameOf(*storage));
    const auto found = std::find(s.storages.begin(), s.storages.end(), storage);
    if (found == s.storages.end()) return false;
    s.storages.erase(found);
    ChooseCurrent(s);
    return true;
}

// This is the live list: registering or removing a storage while iterating over it can invalidate
// the iterators.
const std::vector<std::shared_ptr<ISaveStorage>>& SaveStore::Storages() { return Ready().storages; }

std::shared_ptr<ISaveStorage> SaveStore::Current() { return Ready().current; }

bool SaveStore::IsBusy() {
    ISaveStorage* reader = Reader();
    return reader && reader->IsBusy();
}

bool SaveStore::HasKey(std::string_view key) {
    ISaveStorage* reader = Reader();
    return reader && reader->HasKey(key);
}

std::optional<std::string> SaveStore::GetString(std::string_view key) {
    ISaveStorage* reader = Reader();
    return reader ? reader->GetString(key) : std::nullopt;
}

// Text "12" gives 12 and "abc" gives 0, so a stored 0 looks like a missing key; HasKey separates
// them.
int32_t SaveStore::GetInt(std::string_view key) {
    const auto text = GetString(key);
    int32_t value = 0;
    return text && engine::TryParseInt32(*text, value, engine::NumberStyles::Integer) ? value : 0;
}

float SaveStore::GetFloat(std::string_view key) {
    const auto text = GetString(key);
    float value = 0.0f;
    return text && engine::TryParseSingle(*text, value, engine::NumberStyles::Any) ? value : 0.0f;
}

bool SaveStore::GetBool(std::string_view key) {
    const auto text = GetString(key);
    if (!text) return false;
    return std::any_of(Texts::kTrueWords.begin(), Texts::kTrueWords.end(),
                       [&](std::string_view word) { return engine::OrdinalIgnoreCaseEqual{}(*text, word); });
}

void SaveStore::SetString(std::string_view key, std::string_view value) {
    WriteEach([&](ISaveStorage& storage) { storage.SetString(key, value); });
}

void SaveStore::SetInt(std::string_view key, int32_t value) { SetString(key, engine::Format("{0}", value)); }

void SaveStore::SetFloat(std::string_view key, float value) { SetString(key, engine::Format("{0:R}", value)); }

// The word written for true comes from the array GetBool searches, so true reads back as true.
void SaveStore::SetBool(std::string_view key, bool value) {
    SetString(key, value ? Texts::kTrueWords.back() : Texts::kFalseText);
}

void SaveStore::DeleteKey(std::string_view key) {
    WriteEach([&](ISaveStorage& storage) { storage.DeleteKey(key); });
}

void SaveStore::Save() {
    WriteEach([](ISaveStorage& storage) { storage.Save(); });
}

// Handlers run after the last storage is cleared, and not at all when there is no storage or one
// throws.
void SaveStore::DeleteAll() {
    if (WriteEach([](ISaveStorage& storage) { storage.DeleteAll(); })) statics.changed.Invoke();
}

// Subscribing bypasses Ready, so it does not register the preferences storage.
void SaveStore::add_Changed(const ChangedHandler& handler) { statics.changed.Add(handler); }
void SaveStore::remove_Changed(const ChangedHandler& handler) { statics.changed.Remove(handler); }

const std::array<std::string_view, 4>& SaveStore::TrueWords() { return Texts::kTrueWords; }

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::SaveStore>("skarvel.SaveStore");
}
