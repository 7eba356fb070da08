#pragma once
// Renders an object's renderers, seen from the front through an orthographic
// projection, into a new readable texture.

#include <cstdint>

#include "engine/lang/Delegate.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"

namespace skarvel {

class ObjectSnapshot {
public:
    using Filter = engine::Delegate<bool(const engine::Ref<engine::Renderer>&)>;

    /// The layer the renderers are moved to while they are drawn.
    static int32_t Layer;
    /// The snapshot's background.
    static engine::Color Background;

    /// The texture (pixelsPerUnit per world unit, rounded up) of root's renderers that the filter accepts
    /// (an empty filter accepts all), with origin the bounds' minimum x and y; none when nothing has a size.
    static engine::Ref<engine::Texture2D> Render(const engine::Ref<engine::Component>& root, int32_t pixelsPerUnit,
                                                 engine::Vector2& origin, const Filter& filter = {});
};

} // namespace skarvel
