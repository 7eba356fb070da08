/*
 * Keeps two process-wide tables, math objects by type and boxed callables by full type name, along
 * with a version counter. Both writers raise the counter so that look-up caches can tell they are
 * stale. A reset registered with StaticState restores the starting tables.
 */
#include "tween/math/ValueMathRegistry.h"

#include <string>
#include <unordered_map>

#include "engine/lang/StaticState.h"
#include "tween/math/LinearMath.h"

namespace skarvel {

namespace {

struct ValueMathTables {
    std::unordered_map<engine::Type, std::shared_ptr<IAccessorCheck>> byType;
    // Boxes sit in a wrapper: a bare Box confuses the map's piecewise construction.
    struct Record {
        engine::Box value;
    };
    std::unordered_map<std::string, Record> delegatesByName;

    ValueMathTables() { byType.emplace(engine::Type::Of<float>(), FloatMath::Instance()); }
};

ValueMathTables& TheValueMathTables() {
    static ValueMathTables tables;
    return tables;
}

// Outside the tables: a new session's tables must not match caches of the last one.
uint64_t& TheVersion() {
    static uint64_t version = 0;
    return version;
}

// A play session starts with the float math alone.
[[maybe_unused]] const bool valueMathTablesRegistered = engine::StaticState::Register(
    "value math registry",
    [] {
        TheValueMathTables() = ValueMathTables{};
        // The counter goes up instead of back to 0; otherwise a cache filled at version 3 could
        // match again once the new session reached 3.
        ++TheVersion();
    },
    [] { return TheValueMathTables().byType.size() == 1 && TheValueMathTables().delegatesByName.empty(); });

} // namespace

void ValueMathRegistry::Set(const engine::Type& type, std::shared_ptr<IAccessorCheck> math) {
    // A null math still takes the slot: Contains then gives true while Find returns null, just as
    // for an absent type.
    TheValueMathTables().byType.insert_or_assign(type, std::move(math));
    ++TheVersion();
}

std::shared_ptr<IAccessorCheck> ValueMathRegistry::Find(const engine::Type& type) {
    auto& table = TheValueMathTables().byType;
    auto found = table.find(type);
    return found == table.end() ? nullptr : found->second;
}

bool ValueMathRegistry::Contains(const engine::Type& type) { return TheValueMathTables().byType.contains(type); }

void ValueMathRegistry::StoreDelegates(const std::string& typeName, engine::Box record) {
    TheValueMathTables().delegatesByName.insert_or_assign(typeName, ValueMathTables::Record{std::move(record)});
    ++TheVersion();
}

uint64_t ValueMathRegistry::Version() noexcept { return TheVersion(); }

engine::Box ValueMathRegistry::LoadDelegates(const std::string& typeName) {
    auto& table = TheValueMathTables().delegatesByName;
    auto found = table.find(typeName);
    // The box is returned by value, so a later StoreDelegates cannot leave the caller with a
    // dangling reference.
    return found == table.end() ? engine::Box() : found->second.value;
}

} // namespace skarvel
