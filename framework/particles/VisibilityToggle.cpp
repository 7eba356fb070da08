/*
 * Ties a behaviour's enabled state to its renderer's visibility: Start settles the opening state,
 * and the two callbacks follow later changes.
 */
#include "framework/particles/VisibilityToggle.h"

#include "engine/reflection/Registration.h"
#include "engine/render/Renderer.h"

namespace skarvel {

void VisibilityToggle::OnBecameVisible() { set_enabled(true); }

void VisibilityToggle::OnBecameInvisible() { set_enabled(false); }

void VisibilityToggle::Start() {
    const auto renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    // Goes through the virtual callbacks, so a derived class's overrides run for the opening state
    // too.
    if (renderer->isVisible())
        OnBecameVisible();
    else
        OnBecameInvisible();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::VisibilityToggle>("skarvel.VisibilityToggle").Base<engine::MonoBehaviour>();
}
