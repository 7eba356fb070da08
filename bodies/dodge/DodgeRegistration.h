/*
 * These templates enter a concrete type in the engine's reflection registry under the name the
 * caller passes. Any type with the members listed in a template can use it.
 */
#pragma once
// The registrations both dodge controllers make of their own reaction and speed-limit types.

#include <source_location>
#include <string>

#include "bodies/dodge/IDodgeReaction.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

// The default for where is evaluated at the call, so the registration carries the caller's
// position.
template <class R>
void RegisterDodgeReaction(std::string name, std::source_location where = std::source_location::current()) {
    engine::Registration::Class<R>(std::move(name), where)
        .template Base<IDodgeReaction>()
        .Field("Command", &R::Command)
        .Field("LeadTime", &R::LeadTime)
        .Field("Zones", &R::Zones)
        .Field("Channels", &R::Channels)
        .template Constructor<>();
}

// L must be constructible from a tag and a speed, in that order.
template <class L>
void RegisterSpeedLimit(std::string name, std::source_location where = std::source_location::current()) {
    engine::Registration::Struct<L>(std::move(name), where)
        .Field("tag", &L::tag)
        .Field("maxSpeed", &L::maxSpeed)
        .template Constructor<std::string, float>();
}

} // namespace skarvel
