#pragma once
// The names of enumeration values, per enumeration type, for the text form of a
// boxed enumeration. Registrations of the run-time type system fill it.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
/// An enumeration value widened to 64 bits the way its underlying type widens.
template <class E>
constexpr uint64_t EnumBits(E value) noexcept {
    using U = std::underlying_type_t<E>;
    if constexpr (std::is_signed_v<U>)
        return static_cast<uint64_t>(static_cast<int64_t>(static_cast<U>(value)));
    else
        return static_cast<uint64_t>(static_cast<U>(value));
}
} // namespace detail

class EnumNames {
public:
    /// Sets the names of an enumeration's values, replacing any set before; bits as detail::EnumBits.
    static void Register(std::type_index enumType, std::vector<std::pair<uint64_t, std::string>> names);

    /// Typed form: EnumNames::Register<Mode>({{Mode::Idle, "Idle"}, {Mode::Run, "Run"}}).
    template <class E>
        requires std::is_enum_v<E>
    static void Register(std::initializer_list<std::pair<E, const char*>> names) {
        std::vector<std::pair<uint64_t, std::string>> table;
        table.reserve(names.size());
        for (const auto& [value, name] : names) table.emplace_back(detail::EnumBits(value), name);
        Register(std::type_index(typeid(E)), std::move(table));
    }

    /// The name of one value, or nothing when the type or the value has none.
    static std::optional<std::string> Find(std::type_index enumType, uint64_t bits);
};

} // namespace engine
