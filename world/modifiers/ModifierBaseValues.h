/*
 * Holds the two factors that are written into the TimedModifiers module and refreshed from its
 * change events, and the template lists from which the module picks modifiers.
 */
#pragma once
// The actor's configured modifier values and templates; shows the module's factors.

#include <memory>
#include <vector>

#include "actors/components/UniqueActorComponent.h"
#include "world/modifiers/TimedModifier.h"

namespace skarvel {

class TimedModifiers;

class ModifierBaseValues : public UniqueActorComponent {
public:
    float FactorA = 15.0f;
    float FactorB = 1.0f;
    // Order matters in both lists: the first template with a matching tag is taken.
    std::vector<std::shared_ptr<TimedModifier>> SurfaceModifiers;
    std::vector<std::shared_ptr<TimedModifier>> CarryModifiers;
    /// Injected.
    std::shared_ptr<TimedModifiers> Modifiers;

    void Initialize() override;
    void Update() override;
    void SetListening(bool on) override;

private:
    void Write();
    void OnFactorChanged(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
};

} // namespace skarvel
