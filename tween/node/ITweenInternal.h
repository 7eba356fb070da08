#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/lang/Box.h"

namespace skarvel {

class ITween;

/// The engine-side members of a tween node: its parent link and its filtered log.
class ITweenInternal {
public:
    virtual ~ITweenInternal() = default;
    /// The parent node; null for a root.
    virtual const std::shared_ptr<ITween>& Parent() const = 0;
    virtual void set_Parent(std::shared_ptr<ITween> parent) = 0;
    /// Writes to the engine console when level (1 info, 2 warning, 3 error) reaches the resolved MinLogLevel.
    virtual void WriteLog(int32_t level, std::string_view format, std::span<const engine::Box> args) = 0;
};

} // namespace skarvel
