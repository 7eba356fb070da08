#pragma once
// The accessors of a material's shader properties, by kind; the tween's property
// name is the shader property name. The check is shared; the texture accessor
// reads offset or tiling by the kind held in its slot state.

#include <memory>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/lang/Box.h"
#include "tween/material/MaterialPropertyKind.h"
#include "tween/property/IAccessorCheck.h"
#include "tween/property/IPropertyGetter.h"
#include "tween/property/IPropertySetter.h"

namespace skarvel {

class MaterialPropertyAccessor : public IAccessorCheck {
public:
    /// Ready when the target is a material whose shader has the property.
    std::optional<std::string> Check(ITweenItem& item, AccessorRole role, engine::Box& state) override;
};

/// Colour properties.
class MaterialColorAccessor final : public MaterialPropertyAccessor,
                                    public IPropertyGetter<engine::Material, engine::Color>,
                                    public IPropertySetter<engine::Material, engine::Color> {
public:
    engine::Color Get(engine::Material& target, const std::string& name, engine::Box&) override {
        return target.GetColor(name);
    }
    void Set(engine::Material& target, const std::string& name, const engine::Color& value, engine::Box&) override {
        target.SetColor(name, value);
    }
};

/// Vector properties.
class MaterialVectorAccessor final : public MaterialPropertyAccessor,
                                     public IPropertyGetter<engine::Material, engine::Vector4>,
                                     public IPropertySetter<engine::Material, engine::Vector4> {
public:
    engine::Vector4 Get(engine::Material& target, const std::string& name, engine::Box&) override {
        return target.GetVector(name);
    }
    void Set(engine::Material& target, const std::string& name, const engine::Vector4& value, engine::Box&) override {
        target.SetVector(name, value);
    }
};

/// Texture offset (kind TextureOffset) or tiling (any other kind).
class MaterialTextureAccessor final : public MaterialPropertyAccessor,
                                      public IPropertyGetter<engine::Material, engine::Vector2>,
                                      public IPropertySetter<engine::Material, engine::Vector2> {
public:
    engine::Vector2 Get(engine::Material& target, const std::string& name, engine::Box& state) override {
        return IsOffset(state) ? target.GetTextureOffset(name) : target.GetTextureScale(name);
    }
    void Set(engine::Material& target, const std::string& name, const engine::Vector2& value,
             engine::Box& state) override {
        if (IsOffset(state)) target.SetTextureOffset(name, value);
        else target.SetTextureScale(name, value);
    }

private:
    static bool IsOffset(const engine::Box& state) {
        return state.As<MaterialPropertyKind>() == MaterialPropertyKind::TextureOffset;
    }
};

/// Float and range properties.
class MaterialFloatAccessor final : public MaterialPropertyAccessor,
                                    public IPropertyGetter<engine::Material, float>,
                                    public IPropertySetter<engine::Material, float> {
public:
    float Get(engine::Material& target, const std::string& name, engine::Box&) override {
        return target.GetFloat(name);
    }
    void Set(engine::Material& target, const std::string& name, const float& value, engine::Box&) override {
        target.SetFloat(name, value);
    }
};

} // namespace skarvel
