#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "engine/lang/Box.h"
#include "engine/lang/EventArgs.h"

namespace skarvel {

/// The object an action handled.
class ObjectEventArgs : public engine::EventArgs {
public:
    ObjectEventArgs() = default;
    // A template, so that testing ObjectEventArgs for copying never asks whether it converts to a Box.
    template <class B>
        requires std::same_as<std::remove_cvref_t<B>, engine::Box>
    explicit ObjectEventArgs(B&& target) : target_(std::forward<B>(target)) {}

    const engine::Box& Target() const { return target_; }
    void set_Target(engine::Box value) { target_ = std::move(value); }

private:
    engine::Box target_;
};

} // namespace skarvel
