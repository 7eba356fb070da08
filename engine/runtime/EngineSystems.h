#pragma once

namespace engine {

class Runtime;

/// Adds the engine's own systems to a new runtime, in their start order.
void AddEngineSystems(Runtime& runtime);

} // namespace engine
