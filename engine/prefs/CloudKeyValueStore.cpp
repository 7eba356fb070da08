/*
 * Keeps typed values under string keys by tagging each one with a type number and handing it to a
 * KeyValueFile. Setters change only memory until Synchronize commits them, yet getters already see
 * the pending values. Long, double and bool entries convert into one another on reading, while
 * strings and bytes come back only under their own type.
 */
#include "engine/prefs/CloudKeyValueStore.h"

#include <utility>

#include "engine/console/Debug.h"
#include "engine/lang/Convert.h"

namespace engine {

namespace {

// Both constructors use this table. Under another name an existing file would open with a new,
// empty table and its old rows would go unseen.
constexpr const char* kTable = "cloud";

// The type column of each row.
enum ValueType : int32_t { kString = 0, kLong = 1, kDouble = 2, kBool = 3, kData = 4 };

bool IsNumber(const StoredValue& value) {
    return value.type == kLong || value.type == kDouble || value.type == kBool;
}

// The tag and the payload are stored separately, so a numeric tag alone is not enough: a payload
// that is neither integer nor double gives nothing.
std::optional<double> NumberOf(const std::optional<StoredValue>& value) {
    if (!value || !IsNumber(*value)) return std::nullopt;
    if (const auto* i = std::get_if<int64_t>(&value->data)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&value->data)) return *d;
    return std::nullopt;
}

// Integers are returned before any conversion to double, which cannot hold each integer above
// 2^53: 9007199254740993 would come back as 9007199254740992. A double goes through truncation, so
// 2.9 reads as 2.
int64_t LongOf(const std::optional<StoredValue>& value) {
    if (value && IsNumber(*value))
        if (const auto* i = std::get_if<int64_t>(&value->data)) return *i;
    auto number = NumberOf(value);
    return number ? Convert::TruncToInt64(*number) : 0;
}

bool BoolOf(const std::optional<StoredValue>& value) {
    auto number = NumberOf(value);
    return number && *number != 0.0;
}

} // namespace

CloudKeyValueStore::CloudKeyValueStore() : file_(kTable) {}

CloudKeyValueStore::CloudKeyValueStore(std::filesystem::path file) : file_(std::move(file), kTable) {}

void CloudKeyValueStore::SetString(std::string_view key, std::string_view value) {
    file_.Set(key, StoredValue{kString, std::string(value)});
}
void CloudKeyValueStore::SetLong(std::string_view key, int64_t value) { file_.Set(key, StoredValue{kLong, value}); }
void CloudKeyValueStore::SetDouble(std::string_view key, double value) { file_.Set(key, StoredValue{kDouble, value}); }
void CloudKeyValueStore::SetBool(std::string_view key, bool value) {
    // SQLite has no boolean storage class, so the value travels as the integer 0 or 1 and only the
    // tag tells it from a long.
    file_.Set(key, StoredValue{kBool, static_cast<int64_t>(value ? 1 : 0)});
}
void CloudKeyValueStore::SetData(std::string_view key, std::vector<uint8_t> value) {
    file_.Set(key, StoredValue{kData, std::move(value)});
}

std::optional<std::string> CloudKeyValueStore::GetString(std::string_view key) const {
    return HeldAs<std::string>(file_.Find(key), kString);
}

int64_t CloudKeyValueStore::GetLong(std::string_view key) const { return LongOf(file_.Find(key)); }

double CloudKeyValueStore::GetDouble(std::string_view key) const { return NumberOf(file_.Find(key)).value_or(0.0); }

bool CloudKeyValueStore::GetBool(std::string_view key) const { return BoolOf(file_.Find(key)); }

std::optional<std::vector<uint8_t>> CloudKeyValueStore::GetData(std::string_view key) const {
    return HeldAs<std::vector<uint8_t>>(file_.Find(key), kData);
}

void CloudKeyValueStore::Remove(std::string_view key) { file_.Remove(key); }

// After a failure the pending changes remain in memory: they still read back, and the next call
// tries them again.
bool CloudKeyValueStore::Synchronize() {
    std::string message;
    if (file_.Commit(&message) == CommitResult::Committed) return true;
    Debug::LogError("The cloud key-value store could not be synchronised: " + message);
    return false;
}

// Works on the merged copy from All, so unsynchronised changes are included and removed keys are
// absent.
Dictionary<std::string, Box> CloudKeyValueStore::DictionaryRepresentation() const {
    Dictionary<std::string, Box> all;
    for (const auto& [key, stored] : file_.All()) {
        const std::optional<StoredValue> value = stored;
        Box boxed;
        switch (stored.type) {
        case kString: boxed = Box(HeldAs<std::string>(value, kString)); break;
        case kLong: boxed = LongOf(value); break;
        case kDouble: boxed = NumberOf(value).value_or(0.0); break;
        case kBool: boxed = BoolOf(value); break;
        case kData:
            // If the payload is not bytes despite its tag, the key is still added, with an empty
            // box.
            if (auto bytes = HeldAs<std::vector<uint8_t>>(value, kData)) boxed = Box::FromValue(std::move(*bytes));
            break;
        // The continue applies to the loop, not the switch, so such a key is left out altogether.
        default: continue;  // a type this store never writes
        }
        all.Add(key, std::move(boxed));
    }
    return all;
}

// Only raises the event; no stored value changes.
void CloudKeyValueStore::SimulateExternalChange(int reason, const std::vector<std::string>& keys) {
    didChangeExternally_.Invoke(reason, keys);
}

void CloudKeyValueStore::InjectStoreFull() { file_.InjectStoreFull(); }

} // namespace engine
