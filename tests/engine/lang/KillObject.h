#pragma once
#include "engine/object/Object.h"

namespace engine::testing {

/// Marks an object destroyed without a scene, as the delegate and box tests need.
inline void Kill(Object& object) { ObjectLife::SetState(object, Object::LifeState::Dead); }

} // namespace engine::testing
