#pragma once
// Fixed names shared by the library and the subsystems above it.

namespace skarvel::ObjectNames {

/// The message GameObjectUtil::DestroyWithMessage broadcasts before destroying an object.
inline constexpr const char* kDestroyMessage = "OnDestroyWithMessage";
/// Joins the names of a transform path (GameObjectUtil::GetPath).
inline constexpr const char* kPathSeparator = "/";
/// What the engine appends to the names of instantiated copies.
inline constexpr const char* kCloneSuffix = "(Clone)";
/// The parent of objects spawned into the current scene.
inline constexpr const char* kSceneRoot = "[SceneRoot]";
/// The parent of the libraries' hidden support objects.
inline constexpr const char* kServiceRoot = "[ServiceRoot]";
/// The parent kept across scene loads.
inline constexpr const char* kPersistentRoot = "[PersistentRoot]";

} // namespace skarvel::ObjectNames
