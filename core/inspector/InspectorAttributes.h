#pragma once
// Inspector attributes without behaviour: the editing tools read them, the game never does.

#include <string>

#include "engine/scene/PropertyAttribute.h"

namespace skarvel {

/// Shows a field without letting it be edited.
class ReadOnlyAttribute : public engine::PropertyAttribute {};
/// Shows an integer field as a choice of layer.
class LayerAttribute : public engine::PropertyAttribute {};
/// Shows a text field as a choice of scene.
class SceneNameAttribute : public engine::PropertyAttribute {};

/// Shows a help text above a field.
class HelpBoxAttribute : public engine::PropertyAttribute {
public:
    explicit HelpBoxAttribute(std::string text_) : text(std::move(text_)) {}
    std::string text;  ///< the help text
};

/// Shows a field under another label.
class DisplayNameAttribute : public engine::PropertyAttribute {
public:
    explicit DisplayNameAttribute(std::string name_) : name(std::move(name_)) {}
    std::string name;  ///< the label shown
};

} // namespace skarvel
