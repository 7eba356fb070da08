/*
 * Resolves a type token to the names the managed runtime would print. Both name getters go through
 * one lookup in a process-wide, mutex-guarded table that starts with the built-in types. A type
 * absent from the table gets names derived from its demangled C++ name, and that result is stored
 * for later calls. An explicit registration overwrites whatever entry is there, built-in or
 * derived.
 */
#include "engine/lang/Type.h"

#include <cstdint>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/object/Object.h"
#include "engine/lang/Box.h"

namespace engine {

namespace {

struct Names {
    std::string name;
    std::string fullName;
};

template <class T>
void Builtin(std::unordered_map<std::type_index, Names>& table, const char* name) {
    // emplace keeps an existing entry, so where int64_t and long long are the same type the second
    // call changes nothing.
    table.emplace(std::type_index(typeid(T)), Names{name, std::string("System.") + name});
}

struct TypeRegistry {
    std::mutex mutex;
    std::unordered_map<std::type_index, Names> names;

    TypeRegistry() {
        Builtin<bool>(names, "Boolean");
        Builtin<uint8_t>(names, "Byte");
        Builtin<int8_t>(names, "SByte");
        Builtin<int16_t>(names, "Int16");
        Builtin<uint16_t>(names, "UInt16");
        Builtin<int32_t>(names, "Int32");
        Builtin<uint32_t>(names, "UInt32");
        Builtin<int64_t>(names, "Int64");
        Builtin<uint64_t>(names, "UInt64");
        Builtin<long long>(names, "Int64");
        Builtin<unsigned long long>(names, "UInt64");
        Builtin<float>(names, "Single");
        Builtin<double>(names, "Double");
        Builtin<char>(names, "Char");
        Builtin<std::string>(names, "String");
        Builtin<Box>(names, "Object");
        Builtin<void>(names, "Void");
    }
};

TypeRegistry& TheTypeRegistry() {
    // Built on first use, so static initialisers in other files can register names before this
    // file's own statics would have run.
    static TypeRegistry registry;
    return registry;
}

// Our own classes: the C++ qualified name with "::" as ".", the simple name after the
// last separator outside template arguments.
Names FromCxxName(const std::type_index& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; if it fails, the
    // raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string cxx = status == 0 && demangled ? demangled.get() : type.name();
    Names result;
    result.fullName.reserve(cxx.size());
    int depth = 0;
    // An index into fullName, not cxx: each "::" shrinks to one character, so the positions drift
    // apart. For "engine::Foo<engine::Bar>" it stays at 7, giving the simple name
    // "Foo<engine.Bar>", because the inner separator is met at depth 1.
    size_t simpleStart = 0;
    for (size_t i = 0; i < cxx.size(); ++i) {
        char c = cxx[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (c == ':' && i + 1 < cxx.size() && cxx[i + 1] == ':') {
            result.fullName += '.';
            ++i;
            if (depth == 0) simpleStart = result.fullName.size();
            continue;
        }
        result.fullName += c;
    }
    result.name = result.fullName.substr(simpleStart);
    return result;
}

// Copies under the lock: a registration may replace an entry at any time.
std::string Lookup(const std::type_index& type, std::string Names::*which) {
    TypeRegistry& registry = TheTypeRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.names.find(type);
    if (found == registry.names.end()) found = registry.names.emplace(type, FromCxxName(type)).first;
    return found->second.*which;
}

} // namespace

// typeid sees the dynamic type only through a polymorphic class, and needs Object's full
// definition, which the header only forward-declares.
Type Type::OfDynamic(const Object& o) { return Type(std::type_index(typeid(o))); }

std::string Type::Name() const { return Lookup(index_, &Names::name); }

std::string Type::FullName() const { return Lookup(index_, &Names::fullName); }

void Type::RegisterName(std::type_index type, std::string name, std::string fullName) {
    TypeRegistry& registry = TheTypeRegistry();
    std::lock_guard lock(registry.mutex);
    registry.names.insert_or_assign(type, Names{std::move(name), std::move(fullName)});
}

} // namespace engine
