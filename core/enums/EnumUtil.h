#pragma once
// Generic operations over an enumeration type: membership, flag tests, tolerant
// parsing and the lists of names and values. Names and values come from the
// enumeration's registration (engine::RegisterEnum).

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/lang/EnumInfo.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/NumberParse.h"
#include "engine/lang/Type.h"

namespace skarvel {

class EnumUtil {
public:
    /// True when value equals one of T's declared members.
    template <class T>
        requires std::is_enum_v<T>
    static bool IsDefined(T value) {
        return Info<T>()->IsDefined(engine::detail::EnumBits(value));
    }

    /// True when the number is the value of one of T's declared members.
    template <class T>
        requires std::is_enum_v<T>
    static bool IsDefined(int32_t value) {
        using U = std::underlying_type_t<T>;
        if (!std::in_range<U>(value)) return false;
        return IsDefined(static_cast<T>(static_cast<U>(value)));
    }

    /// True when every bit set in flags is also set in value; flags 0 is always true.
    template <class T>
        requires std::is_enum_v<T>
    static bool HasFlags(T value, T flags) {
        const int32_t a = ToInt32(value);
        const int32_t b = ToInt32(flags);
        return (b & ~a) == 0;
    }

    /// Parses a member name, a comma-separated list of names (their bitwise OR) or a number;
    /// false and the zero value on any failure. Never throws.
    template <class T>
        requires std::is_enum_v<T>
    static bool TryParse(std::optional<std::string_view> text, bool ignoreCase, T& value) noexcept {
        value = T{};
        try {
            if (!text) return false;
            std::optional<uint64_t> bits = Parse<T>(*text, ignoreCase);
            if (!bits) return false;
            value = static_cast<T>(static_cast<std::underlying_type_t<T>>(*bits));
            return true;
        } catch (...) {
            value = T{};
            return false;
        }
    }

    /// A new array of T's member names, in the order of their values.
    template <class T>
        requires std::is_enum_v<T>
    static std::vector<std::string> GetNames() {
        std::vector<std::string> names;
        for (const auto& member : Info<T>()->Members()) names.push_back(member.name);
        return names;
    }

    /// A new array of T's member values, ascending.
    template <class T>
        requires std::is_enum_v<T>
    static std::vector<T> GetValues() {
        std::vector<T> values;
        for (const auto& member : Info<T>()->Members())
            values.push_back(static_cast<T>(static_cast<std::underlying_type_t<T>>(member.bits)));
        return values;
    }

private:
    // An enumeration nobody registered would silently look empty: that is a programming error.
    template <class T>
    static std::shared_ptr<const engine::EnumInfo> Info() {
        auto info = engine::EnumInfo::Of<T>();
        if (!info)
            throw engine::InvalidOperationError("The enumeration " + engine::Type::Of<T>().FullName() +
                                                " has no registered members.");
        return info;
    }

    // The runtime's conversion of an enumeration value to Int32, with its overflow error.
    template <class T>
    static int32_t ToInt32(T value) {
        const auto raw = static_cast<std::underlying_type_t<T>>(value);
        if (!std::in_range<int32_t>(raw))
            throw engine::OverflowError("Value was either too large or too small for an Int32.");
        return static_cast<int32_t>(raw);
    }

    template <class T>
    static std::optional<uint64_t> Parse(std::string_view text, bool ignoreCase) {
        using U = std::underlying_type_t<T>;
        text = Trim(text);
        if (text.empty()) return std::nullopt;
        if (StartsNumber(text[0])) {
            int64_t number = 0;
            if (!engine::TryParseInt64(text, number, engine::NumberStyles::Integer)) return std::nullopt;
            if (number < static_cast<int64_t>(std::numeric_limits<U>::min())) return std::nullopt;
            if constexpr (sizeof(U) < sizeof(int64_t) || std::is_signed_v<U>)
                if (number > static_cast<int64_t>(std::numeric_limits<U>::max())) return std::nullopt;
            return engine::detail::EnumBits(static_cast<T>(static_cast<U>(number)));
        }
        auto info = engine::EnumInfo::Of<T>();
        if (!info) return std::nullopt;
        uint64_t bits = 0;
        while (true) {
            size_t comma = text.find(',');
            std::optional<uint64_t> member = info->ValueOf(Trim(text.substr(0, comma)), ignoreCase);
            if (!member) return std::nullopt;
            bits |= *member;
            if (comma == std::string_view::npos) return bits;
            text.remove_prefix(comma + 1);
        }
    }

    static bool StartsNumber(char c) noexcept { return (c >= '0' && c <= '9') || c == '-' || c == '+'; }
    static std::string_view Trim(std::string_view text) noexcept {
        auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        while (!text.empty() && white(text.front())) text.remove_prefix(1);
        while (!text.empty() && white(text.back())) text.remove_suffix(1);
        return text;
    }
};

} // namespace skarvel
