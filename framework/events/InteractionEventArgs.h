/*
 * Carries a notice-or-forget switch and four boxed values to event handlers. The boxes hide their
 * content types, so sender and handlers have to agree on what each one holds.
 */
#pragma once

#include "engine/lang/Box.h"
#include "engine/lang/EventArgs.h"

namespace skarvel {

/// An object to be noticed (Kind true) or forgotten by actors, with what restricts which actors react.
class InteractionEventArgs : public engine::EventArgs {
public:
    InteractionEventArgs() = default;
    // Four parameters share one type, so swapped arguments still compile; keep to the order
    // source, other, component, extra.
    InteractionEventArgs(bool kind, engine::Box source, engine::Box other, engine::Box component, engine::Box extra)
        : kind_(kind), source_(std::move(source)), other_(std::move(other)), component_(std::move(component)),
          extra_(std::move(extra)) {}

    bool Kind() const { return kind_; }
    void set_Kind(bool value) { kind_ = value; }
    const engine::Box& Source() const { return source_; }
    void set_Source(engine::Box value) { source_ = std::move(value); }
    const engine::Box& Other() const { return other_; }
    void set_Other(engine::Box value) { other_ = std::move(value); }
    const engine::Box& Component() const { return component_; }
    void set_Component(engine::Box value) { component_ = std::move(value); }
    const engine::Box& Extra() const { return extra_; }
    void set_Extra(engine::Box value) { extra_ = std::move(value); }

private:
    // A default-built instance therefore means forget, with empty boxes.
    bool kind_ = false;
    engine::Box source_;
    engine::Box other_;
    engine::Box component_;
    engine::Box extra_;
};

} // namespace skarvel
