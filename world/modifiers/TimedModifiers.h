#pragma once
// The actor's active modifiers, multiplied into ProductA (the strength of pushes and leaps)
// and FactorB (announced on the actor's bus). Surfaces and carried objects select
// templates by their tags; actions add modifiers for a while.

#include <memory>
#include <vector>

#include "actors/events/AttachmentEventArgs.h"
#include "actors/events/SurfaceContactArgs.h"
#include "actors/modules/ActorModule.h"
#include "engine/lang/EventArgs.h"
#include "framework/events/EventChannel.h"
#include "world/modifiers/TimedModifier.h"

namespace skarvel {

class ModifierBaseValues;

class TimedModifiers : public ActorModule {
public:
    using Modifier = std::shared_ptr<TimedModifier>;

    /// Actor events 28 and 29, bound at creation.
    std::shared_ptr<EventChannel<engine::EventArgs>> FactorAChanged, FactorBChanged;
    /// The actor's base values, looked up at start (or handed over by them); may be absent.
    engine::Ref<ModifierBaseValues> BaseValues;
    /// The active modifiers, in the order they became active.
    std::vector<Modifier> Active;

    void OnCreated() override;
    void OnStart() override;
    /// Drops what expired, at most once a frame.
    void OnUpdate() override;

    float FactorA() const { return factorA_; }
    float FactorB() const { return factorB_; }
    float ProductA() const { return productA_; }
    void set_ProductA(float value) { productA_ = value; }
    void SetFactorA(float value);
    void SetFactorB(float value);

    /// Adds a modifier not yet active and recomputes.
    void Add(const Modifier& modifier);
    void Remove(const Modifier& modifier);
    /// Recomputes, then whether the modifier is still active.
    bool Contains(const Modifier& modifier);
    /// Recomputes for an active modifier whose expiry moved, else adds it.
    void AddOrRefresh(const Modifier& modifier);
    /// The first carry template whose tag the object has; null when none.
    Modifier ModifierFor(const engine::Ref<engine::GameObject>& other) const;
    /// The same over the surface templates.
    Modifier SurfaceModifierFor(const engine::Ref<engine::GameObject>& other) const;
    void Recompute();

private:
    bool IsActive(const Modifier& modifier) const;
    void OnSurface(const engine::Box& sender, const std::shared_ptr<SurfaceContactArgs>& args);
    void OnAttached(const engine::Box& sender, const std::shared_ptr<AttachmentEventArgs>& args);
    void OnDetached(const engine::Box& sender, const std::shared_ptr<AttachmentEventArgs>& args);

    float factorA_ = 0.0f;
    float factorB_ = 1.0f;
    float productA_ = 1.0f;
    std::vector<Modifier> expired_;
};

} // namespace skarvel
