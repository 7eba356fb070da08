/*
 * Adds names to a shared parent chain and joins them into text on demand.
 */
#include "engine/content/ObjectPath.h"

#include <vector>

namespace engine {

ObjectPath ObjectPath::Child(std::string name) const {
    ObjectPath child;
    child.node_ = std::make_shared<const Node>(Node{node_, std::move(name)});
    return child;
}

std::string ObjectPath::Text() const {
    std::vector<const std::string*> names;
    size_t length = 0;
    for (const Node* at = node_.get(); at; at = at->parent.get()) {
        names.push_back(&at->name);
        // Allows one separator per name, so "a" and "bc" reserve 5 characters for the 4 of "a/bc".
        length += at->name.size() + 1;
    }
    std::string text;
    text.reserve(length);
    // Names were gathered from the leaf upwards, hence the reversed walk.
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (name != names.rbegin()) text += '/';
        text += **name;
    }
    return text;
}

} // namespace engine
