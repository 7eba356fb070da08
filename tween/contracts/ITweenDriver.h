#pragma once

#include <optional>
#include <string>

#include "engine/lang/Box.h"
#include "engine/lang/Type.h"

namespace skarvel {

class ITween;
class ITweenScheduler;

/// What the host and the pool need of a group.
class ITweenDriver {
public:
    virtual ~ITweenDriver() = default;
    /// The group's own settings node.
    virtual ITween& Settings() = 0;
    /// The type under which the pool files the group.
    virtual engine::Type Type() const = 0;
    /// Whether the group has a tween matching (target, id); a null id matches every property.
    virtual bool IsTweening(const engine::Box& target, const std::optional<std::string>& id) = 0;
    /// Kills the matching tweens.
    virtual void Kill(const engine::Box& target, const std::optional<std::string>& id) = 0;
    /// Completes the matching tweens.
    virtual void Complete(const engine::Box& target, const std::optional<std::string>& id) = 0;
    /// Rewinds the matching tweens.
    virtual void Rewind(const engine::Box& target, const std::optional<std::string>& id) = 0;
    /// The group's stepping side.
    virtual ITweenScheduler& Scheduler() = 0;
};

} // namespace skarvel
