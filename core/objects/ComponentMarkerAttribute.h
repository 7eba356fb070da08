#pragma once

namespace skarvel {

/// Marks a component class (as a base) so that GameObjectUtil::StripComponents keeps it by default.
struct ComponentMarkerAttribute {};

} // namespace skarvel
