/*
 * Keeps property values by name and lays them over the defaults the shader declares. Colours,
 * vectors and floats share one map of four-component values, so a name written through one of
 * these setters can be read through another getter. Textures sit in a second map together with
 * their offset and scale. Setters accept names the shader does not declare.
 */
#include "engine/render/Material.h"

#include "engine/object/AssetStore.h"
#include "engine/render/GL.h"
#include "engine/lang/Convert.h"
#include "engine/lang/Exceptions.h"

namespace engine {

Material::Material(const Ref<Shader>& shader) : shader_(shader) {
    if (!shader) throw ArgumentNullError("shader", "Creating a material needs a shader.");
    set_name("New Material");
}

// The value maps are copied, so later changes to either material's properties do not show in the
// other.
Material::Material(const Material& source)
    : Object(source.name()),
      shader_(source.shader_),
      vectors_(source.vectors_),
      textures_(source.textures_),
      renderQueue_(source.renderQueue_) {}

Ref<Material> Material::Create(const Ref<Shader>& shader) { return AssetStore::Create<Material>(shader); }

Ref<Material> Material::Create(const Ref<Material>& source) {
    if (!source) throw ArgumentNullError("source");
    return AssetStore::Create<Material>(*source);
}

// An empty reference is ignored and the current shader stays. Stored values are not pruned, so a
// name the old shader lacked takes effect if the new one declares it.
void Material::set_shader(const Ref<Shader>& value) {
    ThrowIfDead();
    if (!value) return;
    shader_ = value;
}

bool Material::HasProperty(const std::string& name) const {
    ThrowIfDead();
    return shader_ && shader_->FindProperty(name) != nullptr;
}

// A value set on the material wins, then the shader's declared default, then zero.
Vector4 Material::VectorValue(const std::string& name) const {
    ThrowIfDead();
    if (auto found = vectors_.find(name); found != vectors_.end()) return found->second;
    if (const ShaderProperty* declared = shader_ ? shader_->FindProperty(name) : nullptr) return declared->defaultValue;
    return {};
}

Color Material::GetColor(const std::string& name) const { return Color(VectorValue(name)); }

void Material::SetColor(const std::string& name, const Color& value) {
    ThrowIfDead();
    vectors_[name] = Vector4(value);
}

Vector4 Material::GetVector(const std::string& name) const { return VectorValue(name); }

void Material::SetVector(const std::string& name, const Vector4& value) {
    ThrowIfDead();
    vectors_[name] = value;
}

float Material::GetFloat(const std::string& name) const { return VectorValue(name).x; }

// Replaces all four components: after SetVector with (2, 3, 4, 5), SetFloat 7 leaves (7, 0, 0, 0).
void Material::SetFloat(const std::string& name, float value) {
    ThrowIfDead();
    vectors_[name] = Vector4(value, 0.0f, 0.0f, 0.0f);
}

// Integers pass through a float, so they are exact only up to 2^24: 16777217 comes back as
// 16777216.
int32_t Material::GetInt(const std::string& name) const {
    return Convert::TruncToInt32(GetFloat(name));
}

Ref<Texture> Material::GetTexture(const std::string& name) const {
    ThrowIfDead();
    auto found = textures_.find(name);
    return found != textures_.end() && found->second.texture ? found->second.texture : Ref<Texture>();
}

void Material::SetTexture(const std::string& name, const Ref<Texture>& value) {
    ThrowIfDead();
    // Creates the slot on first use with scale (1, 1); an existing slot keeps its placement.
    textures_[name].texture = value;
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    ThrowIfDead();
    auto found = textures_.find(name);
    return found != textures_.end() ? found->second.offset : Vector2();
}

void Material::SetTextureOffset(const std::string& name, const Vector2& value) {
    ThrowIfDead();
    textures_[name].offset = value;
}

Vector2 Material::GetTextureScale(const std::string& name) const {
    ThrowIfDead();
    auto found = textures_.find(name);
    return found != textures_.end() ? found->second.scale : Vector2(1.0f, 1.0f);
}

void Material::SetTextureScale(const std::string& name, const Vector2& value) {
    ThrowIfDead();
    textures_[name].scale = value;
}

bool Material::SetPass(int32_t pass) {
    ThrowIfDead();
    // With a pass count of 1 only pass 0 is accepted; a refused pass leaves the current GL
    // material alone.
    if (pass < 0 || pass >= passCount()) return false;
    GL::SetCurrentMaterial(Ref<Material>(this), pass);
    return true;
}

} // namespace engine
