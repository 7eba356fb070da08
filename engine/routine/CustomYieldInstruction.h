#pragma once

#include "engine/routine/IEnumerator.h"

namespace engine {

/// A wait object polled once a frame: the routine resumes once keepWaiting turns false.
class CustomYieldInstruction : public IEnumerator {
public:
    /// True while the routine must go on waiting.
    virtual bool keepWaiting() = 0;

    bool MoveNext() override { return keepWaiting(); }
    Box Current() const override { return Box(); }
    void Reset() override {}
};

} // namespace engine
