/*
 * Defines the line and ray drawing calls as no-ops that ignore their arguments.
 */
#include "engine/console/DebugDraw.h"

namespace engine {

void DebugDraw::DrawLine(const Vector3&, const Vector3&, const Color&, float, bool) {}

void DebugDraw::DrawRay(const Vector3&, const Vector3&, const Color&, float, bool) {}

} // namespace engine
