#pragma once

#include "engine/lang/Box.h"
#include "engine/lang/EventArgs.h"

namespace skarvel {

/// Two plain values (a state change passes the previous and the new state's name).
class ValueEventArgs : public engine::EventArgs {
public:
    engine::Box Data;
    engine::Box Value;

    ValueEventArgs() = default;
    ValueEventArgs(engine::Box data, engine::Box value) : Data(std::move(data)), Value(std::move(value)) {}
};

} // namespace skarvel
