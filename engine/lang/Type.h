#pragma once
// engine::Type: the run-time type token of the managed runtime, built on
// std::type_index with a name registry (built-in types carry the runtime's names).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

class Object;

class Type {
public:
    /// The static type T (cv and references dropped).
    template <class T>
    static Type Of() {
        return Type(std::type_index(typeid(T)));
    }
    /// The object's dynamic type.
    static Type OfDynamic(const Object& o);

    /// The token of a C++ type identity.
    explicit Type(std::type_index index) noexcept : index_(index) {}

    /// Simple name: "Int32", "String", "GameObject".
    std::string Name() const;
    /// Namespace-qualified name: "System.Int32", "engine.GameObject".
    std::string FullName() const;
    /// The full name, as the runtime prints a type.
    std::string ToString() const { return FullName(); }
    /// Stable within a process.
    int32_t GetHashCode() const noexcept { return static_cast<int32_t>(index_.hash_code()); }
    /// The C++ identity behind the token.
    std::type_index Index() const noexcept { return index_; }

    /// Gives a type the names the runtime knows it by; later registrations replace earlier ones.
    static void RegisterName(std::type_index type, std::string name, std::string fullName);

    bool operator==(const Type&) const = default;

private:
    std::type_index index_;
};

} // namespace engine

template <>
struct std::hash<engine::Type> {
    size_t operator()(const engine::Type& type) const noexcept { return type.Index().hash_code(); }
};
