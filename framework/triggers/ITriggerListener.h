#pragma once

#include <string>

namespace skarvel {

/// What takes the keys of named triggers (the achievement service).
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    /// The listener can take keys now.
    virtual bool IsReady() const = 0;
    virtual void OnTrigger(const std::string& key) = 0;
    /// The listener offers an action of its own.
    virtual bool HasAction() const = 0;
    virtual void RunAction() = 0;
    /// Forgets everything the listener recorded.
    virtual void ResetAll() = 0;
};

} // namespace skarvel
