#pragma once

#include <cstdint>

namespace skarvel {

/// The kind of a material's shader property; the member names are the words a tween's key may give
/// (any letter case).
enum class MaterialPropertyKind : int32_t {
    None = 0,           ///< no kind given: it follows from the value type
    Color = 1,          ///< GetColor / SetColor (Color)
    Vector = 2,         ///< GetVector / SetVector (Vector4)
    TextureOffset = 3,  ///< GetTextureOffset / SetTextureOffset (Vector2)
    TextureScale = 4,   ///< GetTextureScale / SetTextureScale (Vector2)
    Float = 5,          ///< GetFloat / SetFloat (float)
};

} // namespace skarvel
