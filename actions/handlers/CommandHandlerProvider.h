#pragma once
// The word table: the fixed command words that plain handler objects answer, ahead
// of any action of the same name. Each provider makes its actor's handlers, one per
// handler type, on first use.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "actors/commands/ICommandProvider.h"

namespace engine {
class TypeInfo;
}

namespace skarvel {

class CommandHandlerProvider : public ICommandProvider {
public:
    /// One word of the table: the registered full name of its handler type.
    struct Entry {
        std::string_view word;
        std::string_view typeName;
    };

    /// The text split at every colon, empty parts kept; part 0 is the command word.
    static std::vector<std::string> SplitArguments(const std::string& text);
    /// A number of a command text, read the same on every machine ('.' decimal point).
    static bool TryParseNumber(std::string_view text, float& result);
    /// A whole number of a command text, read the same on every machine.
    static bool TryParseInteger(std::string_view text, int32_t& result);

    /// Every word of the table, in table order.
    static const std::vector<Entry>& Entries();
    /// The handler type of the text's command word (letter case ignored), or null when the word is not in the
    /// table. InvalidOperationError when the word's type is not registered or is no command handler.
    static const engine::TypeInfo* FindType(std::string_view text);

    /// The actor's handler of the text's command word, made with (actor, no part) on the first command of its
    /// type; null for a word the table lacks.
    std::shared_ptr<ICommandHandler> FindHandler(const std::string& text, const engine::Ref<ActorRoot>& actor) override;

    /// The handlers made so far, by handler type.
    std::unordered_map<const engine::TypeInfo*, std::shared_ptr<ICommandHandler>> Handlers;
};

} // namespace skarvel
