#pragma once
// The bodies subsystem's fixed texts.

namespace skarvel::BodyTexts {

/// The key of the material request that sits at the bottom of every actor's stack.
inline constexpr const char* MaterialBaseKey = "Base";
/// A material id that neither the actor's set nor the scene's table holds; the id follows.
inline constexpr const char* MaterialMissingPrefix = "No physic material has the id ";
/// A material found for an actor without a collider to wear it.
inline constexpr const char* MaterialWithoutCollider = "The actor {0} has no collider for the physic material {1}.";

} // namespace skarvel::BodyTexts
