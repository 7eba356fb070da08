#include "core/physics/PhysicsEvents.h"

#include "engine/reflection/Registration.h"

// Its events are wired in code; the registration lets files and copies create it.
ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::PhysicsEvents>("skarvel.PhysicsEvents").Base<engine::MonoBehaviour>();
}
