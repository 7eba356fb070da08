#pragma once
// The managed runtime's enumerator: what a routine is to the engine.

#include "engine/runtime/Box.h"
#include "engine/runtime/Exceptions.h"

namespace engine {

class IEnumerator {
public:
    virtual ~IEnumerator() = default;
    /// Runs to the next yield; false once the enumeration has ended.
    virtual bool MoveNext() = 0;
    /// The value of the last yield.
    virtual Box Current() const = 0;
    /// Releases what the enumeration holds.
    virtual void Dispose() {}
    /// Enumerators of the runtime cannot restart.
    virtual void Reset() { throw NotSupportedError("Specified method is not supported."); }
};

} // namespace engine
