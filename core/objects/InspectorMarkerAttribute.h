#pragma once

namespace skarvel {

/// An inspector hint for a field; it has no behaviour of its own.
struct InspectorMarkerAttribute {};

} // namespace skarvel
