#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/lang/Box.h"

namespace skarvel {

class ITweenDriver;
class ITweenItem;
class TweenIndex;
template <class T>
class TweenGroup;

/// The object that steps every registered group.
class ITweenHost {
public:
    virtual ~ITweenHost() = default;
    /// The default group, created on first use.
    virtual const std::shared_ptr<TweenGroup<engine::Box>>& DefaultGroup() = 0;
    /// Registers a group for stepping.
    virtual void AddDriver(std::shared_ptr<ITweenDriver> driver) = 0;
    /// Whether any registered group has a tween matching (target, id); a null id matches every property.
    virtual bool IsTweening(const engine::Box& target, const std::optional<std::string>& id) = 0;
    /// Kills the matching tweens of all groups.
    virtual void Kill(const engine::Box& target, const std::optional<std::string>& id) = 0;
    /// Completes the matching tweens of all groups.
    virtual void Complete(const engine::Box& target, const std::optional<std::string>& id) = 0;
    /// Rewinds the matching tweens of all groups.
    virtual void Rewind(const engine::Box& target, const std::optional<std::string>& id) = 0;
    /// Lets every group resolve conflicts with this tween.
    virtual void Claim(ITweenItem& item) = 0;
    /// Where groups list their tweens for claims and queries by target; null for a host that asks every group.
    virtual TweenIndex* Index() noexcept { return nullptr; }
};

} // namespace skarvel
