#pragma once
// engine::IEnumerator: the runtime's untyped enumerator protocol. Routines are
// enumerators too, which is why Current is a Box.

#include "engine/lang/Box.h"
#include "engine/lang/Exceptions.h"

namespace engine {

class IEnumerator {
public:
    virtual ~IEnumerator() = default;
    /// Advances to the next element; false once there is none.
    virtual bool MoveNext() = 0;
    /// The element the last successful MoveNext reached.
    virtual Box Current() const = 0;
    /// Starting over is not supported by the enumerators of this code base.
    virtual void Reset() { throw NotSupportedError("Specified method is not supported."); }
    /// Releases what the enumeration holds; called once the consumer is done with it.
    virtual void Dispose() {}
};

} // namespace engine
