#pragma once
// Text helpers shared by the whole game: case-insensitive comparison, splitting,
// token substitution, display names, command-line quoting, running a program, the
// bits of a mask, and joining the texts of a sequence.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/sequences/SequenceArgument.h"
#include "engine/app/Resolution.h"
#include "engine/collections/Dictionary.h"
#include "engine/lang/Enumerable.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/Format.h"
#include "engine/text/Match.h"

namespace skarvel {

class StringUtil {
public:
    /// Turns a token's value into its replacement; an absent result removes the token.
    using TokenConversion = std::function<std::optional<std::string>(const std::string& value)>;

    /// Ordinal comparison ignoring ASCII case; two absent texts are equal, absent equals no present text.
    static bool EqualsIgnoreCase(std::optional<std::string_view> a, std::optional<std::string_view> b) noexcept;
    /// True for an absent or empty text.
    static bool IsNullOrEmpty(std::optional<std::string_view> text) noexcept;
    /// The non-empty pieces between line breaks ("\r\n" or "\n"), in order.
    static std::vector<std::string> SplitNonEmpty(std::string_view text);

    /// Replaces prefix + key + suffix by each entry's value (or convert(value)), entry by entry in the
    /// map's order, so later tokens also see earlier replacements. An empty token is an ArgumentError.
    template <class Hash, class Eq>
    static std::string ReplaceTokens(std::string_view text,
                                     const engine::Dictionary<std::string, std::string, Hash, Eq>& tokens,
                                     std::string_view prefix, std::string_view suffix,
                                     const TokenConversion& convert = {}) {
        std::string result(text);
        if (result.empty()) return result;
        std::string token;
        for (const auto& entry : tokens) {
            token.assign(prefix).append(entry.Key).append(suffix);
            if (convert) ReplaceToken(result, token, convert(entry.Value));
            else ReplaceToken(result, token, entry.Value);
        }
        return result;
    }

    /// The resolution as width, middle text, height (the refresh rate is left out).
    static std::string FormatSize(const engine::Resolution& resolution, std::string_view middle);
    /// Display text from an identifier: "maxSpeed" → "Max Speed", "HPBar2" → "HP Bar 2", "m_value" → "M value".
    static std::string Nicify(std::string_view text);
    /// The joiner followed by each non-empty successful capture group (1 to the last) of match.
    static std::string JoinGroups(const engine::Match& match);
    /// The text quoted for a command line (backslash escapes); unchanged when it needs no quotes and force is off.
    static std::string QuoteArgument(std::string_view text, bool force = false);
    /// Runs program (no shell) with the arguments of argumentLine and waits for it; output gets its
    /// standard output, or its standard error when the exit code is not 0. Returns the exit code.
    static int32_t Execute(const std::string& program, std::string_view argumentLine, std::string& output);
    /// A lazy sequence of the single-bit values set in mask, ascending, without the sign bit.
    static std::shared_ptr<engine::IEnumerable<int32_t>> GetFlags(int32_t mask);

    /// The items' texts joined with separator between neighbours.
    template <class Sequence>
    static std::string Join(Sequence&& items, std::string_view separator) {
        auto* sequence = detail::PointerTo(items);
        if (!sequence) throw engine::ArgumentNullError("values");
        std::string text;
        bool first = true;
        for (auto&& item : *sequence) {
            if (!first) text += separator;
            first = false;
            text += ItemText(item);
        }
        return text;
    }

    /// The items' texts joined with separator, the last two with lastSeparator instead.
    template <class Sequence>
    static std::string JoinWithLast(Sequence&& items, std::string_view separator, std::string_view lastSeparator) {
        auto* sequence = detail::PointerTo(items);
        if (!sequence) throw engine::ArgumentNullError("source");
        std::vector<engine::Box> copied;
        for (auto&& item : *sequence) copied.push_back(engine::detail::ToBox(item));
        std::string text;
        for (size_t i = 0; i < copied.size(); ++i) {
            if (i > 0) text += i + 1 == copied.size() ? lastSeparator : separator;
            text += ItemText(copied[i]);
        }
        return text;
    }

private:
    static void ReplaceToken(std::string& text, std::string_view token, std::optional<std::string_view> replacement);

    template <class V>
    static std::string ItemText(const V& item) {
        engine::Box box = engine::detail::ToBox(item);
        if (box.IsNull()) throw engine::NullReferenceError();
        return box.ToString();
    }
};

} // namespace skarvel
