#pragma once
// The members of enumeration types, by type: names, values and underlying width, for
// text forms, parsing and value lists. Registered by hand for now; a registration from
// reflection fills the same table through the untyped Register.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/lang/NumberText.h"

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

class EnumInfo {
public:
    /// One declared member; bits as detail::EnumBits.
    struct Member {
        std::string name;
        uint64_t bits;
    };

    /// Members are kept in the runtime's order: ascending unsigned value, ties in the order given.
    EnumInfo(std::type_index type, detail::IntegerWidth width, bool isFlags, std::vector<Member> members);

    /// The enumeration type.
    std::type_index Type() const noexcept { return type_; }
    /// The underlying integer type.
    detail::IntegerWidth UnderlyingWidth() const noexcept { return width_; }
    /// Whether values combine as bit flags (text forms list every flag set).
    bool IsFlags() const noexcept { return isFlags_; }
    /// The members in the runtime's order.
    const std::vector<Member>& Members() const noexcept { return members_; }

    /// Whether some member has exactly this value.
    bool IsDefined(uint64_t bits) const noexcept;
    /// The value of the member with this name, compared ordinally or ignoring ASCII case.
    std::optional<uint64_t> ValueOf(std::string_view name, bool ignoreCase) const noexcept;
    /// The text form: a member's name, else for flag enumerations (or asFlags) the names of
    /// the flags that make up the value ("A, B"); nothing when no names fit.
    std::optional<std::string> NameOf(uint64_t bits, bool asFlags = false) const;

    /// Adds or replaces the members of an enumeration type.
    static void Register(EnumInfo info);
    /// The members of a registered enumeration type; null when it was never registered.
    static std::shared_ptr<const EnumInfo> Find(std::type_index type);
    /// Typed form of Find.
    template <class E>
    static std::shared_ptr<const EnumInfo> Of() {
        return Find(std::type_index(typeid(E)));
    }

private:
    const Member* Exact(uint64_t bits) const noexcept;
    std::optional<std::string> FlagNames(uint64_t bits) const;

    std::type_index type_;
    detail::IntegerWidth width_;
    bool isFlags_;
    std::vector<Member> members_;
};

/// Registers an enumeration: RegisterEnum<Mode>({{"Idle", Mode::Idle}, {"Run", Mode::Run}}, false).
template <class E>
    requires std::is_enum_v<E>
void RegisterEnum(std::initializer_list<std::pair<const char*, E>> members, bool isFlags) {
    std::vector<EnumInfo::Member> table;
    table.reserve(members.size());
    for (const auto& [name, value] : members) table.push_back({name, detail::EnumBits(value)});
    EnumInfo::Register(EnumInfo(std::type_index(typeid(E)), detail::IntegerWidthOf<std::underlying_type_t<E>>(),
                                isFlags, std::move(table)));
}

} // namespace engine
