#include "tween/property/PropertyRegistry.h"

#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tween/math/LinearMath.h"
#include "tween/math/ValueMathRegistry.h"

namespace skarvel {

namespace {

constexpr std::string_view kKeySeparator = "|";

struct Table {
    // Boxes sit in a wrapper: a bare Box confuses the map's piecewise construction.
    struct Entry {
        engine::Box pair;
    };
    std::unordered_map<std::string, Entry> entries;
    uint64_t version = 0;
    bool defaultsRegistered = false;
};

Table& TheTable() {
    static Table table;
    return table;
}

// Defaults never replace what a subsystem registered before they ran.
void MathUnlessPresent(const engine::Type& type, std::shared_ptr<IAccessorCheck> math) {
    if (!ValueMathRegistry::Contains(type)) ValueMathRegistry::Set(type, std::move(math));
}

} // namespace

std::string PropertyRegistry::MakeKey(const engine::Type& target, const engine::Type& value, std::string_view name) {
    std::string key = target.FullName();
    key += kKeySeparator;
    key += value.FullName();
    key += kKeySeparator;
    key += name;
    return key;
}

uint64_t PropertyRegistry::Version() noexcept { return TheTable().version; }

void PropertyRegistry::Store(std::string key, engine::Box pair) {
    Table& table = TheTable();
    table.entries.insert_or_assign(std::move(key), Table::Entry{std::move(pair)});
    ++table.version;
}

engine::Box PropertyRegistry::Load(const std::string& key) {
    const auto& entries = TheTable().entries;
    auto found = entries.find(key);
    return found == entries.end() ? engine::Box() : found->second.pair;
}

bool PropertyRegistry::Contains(const std::string& key) { return TheTable().entries.contains(key); }

void PropertyRegistry::RegisterDefaults() {
    Table& table = TheTable();
    if (table.defaultsRegistered) return;
    table.defaultsRegistered = true;
    MathUnlessPresent(engine::Type::Of<engine::Vector2>(), Vector2Math::Instance());
    MathUnlessPresent(engine::Type::Of<engine::Vector3>(), Vector3Math::Instance());
    MathUnlessPresent(engine::Type::Of<engine::Vector4>(), Vector4Math::Instance());
    MathUnlessPresent(engine::Type::Of<engine::Color>(), ColorMath::Instance());
}

} // namespace skarvel
