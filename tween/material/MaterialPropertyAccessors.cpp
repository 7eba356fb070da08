/*
 * Maps material property kinds to value types and shared accessors, and finds a kind from a key or
 * a value type. TryAttach in the header settles the kind, compares ValueTypeOf with the tween's
 * type, and only then calls AccessorOf, so a kind without an accessor is refused before that call.
 */
#include "tween/material/MaterialPropertyAccessors.h"

#include <array>
#include <string_view>

#include "engine/collections/OrdinalIgnoreCase.h"

namespace skarvel {

namespace {

struct Tables {
    std::shared_ptr<IAccessorCheck> color = std::make_shared<MaterialColorAccessor>();
    std::shared_ptr<IAccessorCheck> vector = std::make_shared<MaterialVectorAccessor>();
    std::shared_ptr<IAccessorCheck> texture = std::make_shared<MaterialTextureAccessor>();
    std::shared_ptr<IAccessorCheck> single = std::make_shared<MaterialFloatAccessor>();
    // The member names a key may give, by value; the zero member is no kind.
    std::array<std::string_view, 6> names{"None", "Color", "Vector", "TextureOffset", "TextureScale", "Float"};
};

// Built together on first use.
const Tables& TheTables() {
    static const Tables tables;
    return tables;
}

} // namespace

engine::Type MaterialPropertyAccessors::ValueTypeOf(MaterialPropertyKind kind) {
    switch (kind) {
    case MaterialPropertyKind::Color: return engine::Type::Of<engine::Color>();
    case MaterialPropertyKind::Vector: return engine::Type::Of<engine::Vector4>();
    case MaterialPropertyKind::TextureOffset:
    case MaterialPropertyKind::TextureScale: return engine::Type::Of<engine::Vector2>();
    case MaterialPropertyKind::Float: return engine::Type::Of<float>();
    // No tween has void values, so None or an out-of-range kind fails the type test in TryAttach.
    default: return engine::Type::Of<void>();
    }
}

std::shared_ptr<IAccessorCheck> MaterialPropertyAccessors::AccessorOf(MaterialPropertyKind kind) {
    const Tables& tables = TheTables();
    switch (kind) {
    case MaterialPropertyKind::Color: return tables.color;
    case MaterialPropertyKind::Vector: return tables.vector;
    // The shared accessor tells offset from tiling by the kind boxed in the slot state.
    case MaterialPropertyKind::TextureOffset:
    case MaterialPropertyKind::TextureScale: return tables.texture;
    case MaterialPropertyKind::Float: return tables.single;
    default: return nullptr;
    }
}

MaterialPropertyKind MaterialPropertyAccessors::ParseKind(const std::string& key) {
    const auto& names = TheTables().names;
    // The index is the enum value, so names must keep the enum's order: "texturescale" matches
    // index 4, TextureScale. Starting at 1 makes the key "None" count as unknown.
    for (size_t i = 1; i < names.size(); ++i)
        if (engine::OrdinalIgnoreCaseEqual{}(key, names[i])) return static_cast<MaterialPropertyKind>(i);
    return MaterialPropertyKind::None;
}

MaterialPropertyKind MaterialPropertyAccessors::KindFor(const engine::Type& valueType) {
    if (valueType == engine::Type::Of<engine::Vector4>()) return MaterialPropertyKind::Vector;
    // Tiling has the same value type, so it needs a key or an explicit kind.
    if (valueType == engine::Type::Of<engine::Vector2>()) return MaterialPropertyKind::TextureOffset;
    if (valueType == engine::Type::Of<float>()) return MaterialPropertyKind::Float;
    // Also reached by types that fit no kind: a Vector3 tween gets Color and then fails
    // TryAttach's type test.
    return MaterialPropertyKind::Color;
}

} // namespace skarvel
