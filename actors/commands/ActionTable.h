#pragma once
// The named-action tables of actors and parts: the same rules over their own key comparers.

#include <memory>
#include <string>

#include "actors/commands/CommandWord.h"
#include "actors/commands/ICommandHandler.h"

namespace skarvel::ActionTable {

/// Adds the handler under its name; false, and nothing changed, when the name is taken.
template <class Map>
bool Add(Map& actions, const std::shared_ptr<ICommandHandler>& handler) {
    return actions.TryAdd(handler->Name(), handler);
}

/// Removes the first entry that holds this very handler; false when there is none.
template <class Map>
bool Remove(Map& actions, const std::shared_ptr<ICommandHandler>& handler) {
    for (const auto& entry : actions)
        if (entry.Value == handler) {
            const std::string key = entry.Key;
            actions.Remove(key);
            return true;
        }
    return false;
}

/// The handler of the text's command word, or null.
template <class Map>
std::shared_ptr<ICommandHandler> Find(const Map& actions, const std::string& text) {
    std::shared_ptr<ICommandHandler> found;
    actions.TryGetValue(CommandWordOf(text), found);
    return found;
}

} // namespace skarvel::ActionTable
