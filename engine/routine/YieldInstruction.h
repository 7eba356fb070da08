#pragma once

namespace engine {

/// Base of the wait objects a routine yields; they have identity and are held by shared_ptr.
class YieldInstruction {
public:
    virtual ~YieldInstruction() = default;
};

} // namespace engine
