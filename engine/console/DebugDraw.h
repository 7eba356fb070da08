#pragma once
// The console's editor-only drawing calls, kept apart from its logging: the player has
// no scene view, so they draw nothing.

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class DebugDraw {
public:
    static void DrawLine(const Vector3& start, const Vector3& end, const Color& color = Color::white(),
                         float duration = 0.0f, bool depthTest = true);
    static void DrawRay(const Vector3& start, const Vector3& direction, const Color& color = Color::white(),
                        float duration = 0.0f, bool depthTest = true);
};

} // namespace engine
