#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

/// The contents of a text file of the content folder (plain text, JSON, CSV ...).
class TextAsset final : public Object {
public:
    /// An asset named name holding text.
    TextAsset(std::string name, std::string text);

    /// The whole file as text.
    const std::string& text() const;
    /// The whole file as bytes.
    std::vector<uint8_t> bytes() const;
    /// The text, as the engine prints a text asset.
    std::string ToString() const override;
    std::string TypeName() const override { return "TextAsset"; }

private:
    std::string text_;
};

} // namespace engine
