/*
 * Holds a text file's contents in memory; text() and bytes() throw once the object is dead, while
 * ToString() then answers "null".
 */
#include "engine/content/TextAsset.h"

namespace engine {

TextAsset::TextAsset(std::string name, std::string text) : Object(std::move(name)), text_(std::move(text)) {}

const std::string& TextAsset::text() const {
    ThrowIfDead();
    return text_;
}

std::vector<uint8_t> TextAsset::bytes() const {
    ThrowIfDead();
    return {text_.begin(), text_.end()};
}

std::string TextAsset::ToString() const { return IsAlive() ? text_ : "null"; }

} // namespace engine
