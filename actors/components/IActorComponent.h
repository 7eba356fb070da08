#pragma once
// What the actor's set-up drives: components, parts and command handlers.

#include "engine/object/Ref.h"

namespace skarvel {

class ActorRoot;
class ActorPart;

class IActorComponent {
public:
    virtual ~IActorComponent() = default;
    virtual engine::Ref<ActorRoot> Actor() const = 0;
    virtual void set_Actor(const engine::Ref<ActorRoot>& value) = 0;
    virtual engine::Ref<ActorPart> Part() const = 0;
    virtual void set_Part(const engine::Ref<ActorPart>& value) = 0;
    /// Enabled, and its object active in the hierarchy.
    virtual bool IsActiveAndEnabled() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual bool IsStarted() const = 0;
    virtual void Start() = 0;
};

} // namespace skarvel
