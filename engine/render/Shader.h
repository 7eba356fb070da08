#pragma once
// A shader as the headless engine knows it: a name and the properties it declares.
// The built-in shaders are a fixed table; Find answers null for any other name.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/object/Ref.h"

namespace engine {

/// The kinds of shader properties.
enum class ShaderPropertyType : int32_t { Color = 0, Vector = 1, Float = 2, Range = 3, Texture = 4 };

/// One declared property and its default value.
struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultValue;  ///< colours and vectors; x for floats
};

class Shader : public Object {
public:
    Shader(std::string name, std::vector<ShaderProperty> properties);

    /// A built-in shader by name, or null.
    static Ref<Shader> Find(const std::string& name);
    /// A unique id for a property name, the same for the whole session.
    static int32_t PropertyToID(const std::string& name);
    /// The property name of an id from PropertyToID ("" for an unknown id).
    static std::string IDToName(int32_t id);

    /// The declared properties in declaration order.
    const std::vector<ShaderProperty>& properties() const { return properties_; }
    /// The declared property of that name, or null.
    const ShaderProperty* FindProperty(const std::string& name) const;

private:
    std::vector<ShaderProperty> properties_;
};

} // namespace engine
