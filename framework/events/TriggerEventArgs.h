/*
 * Carries one string as the arguments of an event.
 */
#pragma once

#include <string>

#include "engine/lang/EventArgs.h"

namespace skarvel {

/// A named trigger key.
class TriggerEventArgs : public engine::EventArgs {
public:
    TriggerEventArgs() = default;
    // Explicit, so a plain string never turns into event arguments by implicit conversion.
    explicit TriggerEventArgs(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void set_Name(std::string value) { name_ = std::move(value); }

private:
    std::string name_;
};

} // namespace skarvel
