#pragma once
// A material: a shader and a table of property values by shader property name.
// HasProperty answers for the shader's declared properties, as the engine does;
// values set for other names are kept but the shader never reads them.

#include <cstdint>
#include <map>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/object/Ref.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class Material : public Object {
public:
    /// A material of a shader; ArgumentNullError without one.
    explicit Material(const Ref<Shader>& shader);
    /// A copy of another material's shader and values.
    explicit Material(const Material& source);

    /// A new material the engine keeps until destroyed.
    static Ref<Material> Create(const Ref<Shader>& shader);
    /// A new copy of a material.
    static Ref<Material> Create(const Ref<Material>& source);

    /// The shader.
    Ref<Shader> shader() const { return shader_; }
    /// Changes the shader; values of names both shaders declare stay.
    void set_shader(const Ref<Shader>& value);
    /// Whether the shader declares the property.
    bool HasProperty(const std::string& name) const;
    bool HasProperty(int32_t nameId) const { return HasProperty(Shader::IDToName(nameId)); }

    /// The "_Color" property.
    Color color() const { return GetColor("_Color"); }
    void set_color(const Color& value) { SetColor("_Color", value); }
    /// The "_MainTex" property.
    Ref<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void set_mainTexture(const Ref<Texture>& value) { SetTexture("_MainTex", value); }
    /// Offset and scale of "_MainTex".
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void set_mainTextureOffset(const Vector2& value) { SetTextureOffset("_MainTex", value); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void set_mainTextureScale(const Vector2& value) { SetTextureScale("_MainTex", value); }

    /// A colour property (clear black when neither set nor declared).
    Color GetColor(const std::string& name) const;
    Color GetColor(int32_t nameId) const { return GetColor(Shader::IDToName(nameId)); }
    void SetColor(const std::string& name, const Color& value);
    void SetColor(int32_t nameId, const Color& value) { SetColor(Shader::IDToName(nameId), value); }
    /// A vector property.
    Vector4 GetVector(const std::string& name) const;
    Vector4 GetVector(int32_t nameId) const { return GetVector(Shader::IDToName(nameId)); }
    void SetVector(const std::string& name, const Vector4& value);
    void SetVector(int32_t nameId, const Vector4& value) { SetVector(Shader::IDToName(nameId), value); }
    /// A float property.
    float GetFloat(const std::string& name) const;
    float GetFloat(int32_t nameId) const { return GetFloat(Shader::IDToName(nameId)); }
    void SetFloat(const std::string& name, float value);
    void SetFloat(int32_t nameId, float value) { SetFloat(Shader::IDToName(nameId), value); }
    /// An integer property (stored as a float, as the engine does).
    int32_t GetInt(const std::string& name) const;
    void SetInt(const std::string& name, int32_t value) { SetFloat(name, static_cast<float>(value)); }
    /// A texture property.
    Ref<Texture> GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, const Ref<Texture>& value);
    /// The placement of a texture property.
    Vector2 GetTextureOffset(const std::string& name) const;
    void SetTextureOffset(const std::string& name, const Vector2& value);
    Vector2 GetTextureScale(const std::string& name) const;
    void SetTextureScale(const std::string& name, const Vector2& value);

    /// Number of shader passes (1 for the built-in shaders).
    int32_t passCount() const { return 1; }
    /// Makes a pass current for GL drawing; false for a pass the shader lacks.
    bool SetPass(int32_t pass);
    /// The render queue (-1: the shader's).
    int32_t renderQueue() const { return renderQueue_; }
    void set_renderQueue(int32_t value) { renderQueue_ = value; }

private:
    struct TextureSlot {
        Ref<Texture> texture;
        Vector2 offset;
        Vector2 scale{1.0f, 1.0f};
    };
    Vector4 VectorValue(const std::string& name) const;

    Ref<Shader> shader_;
    std::map<std::string, Vector4> vectors_;  // colours, vectors and floats (in x)
    std::map<std::string, TextureSlot> textures_;
    int32_t renderQueue_ = -1;
};

} // namespace engine
