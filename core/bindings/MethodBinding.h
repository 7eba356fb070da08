#pragma once
// A set of callables bound by fixed names to one source object's methods, identified by
// its Key alone: two bindings with equal keys are the same binding whatever they call.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/lang/Box.h"
#include "engine/lang/Delegate.h"
#include "engine/lang/MulticastDelegate.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

struct MethodBinding {
    /// The argument of the first handler group.
    using ArgumentA = engine::Ref<engine::GameObject>;
    /// The argument of the second handler group.
    using ArgumentB = engine::Ref<engine::Component>;
    using Callback = engine::Delegate<void()>;
    using HandlerA = engine::Delegate<void(ArgumentA)>;
    using HandlerB = engine::Delegate<void(ArgumentB)>;

    /// The identity of the binding (may be absent).
    std::optional<std::string> Key;
    /// Must all agree before the binding is entered.
    engine::MulticastDelegate<bool()> Guard;
    /// Called when the binding becomes current.
    Callback Enter;
    /// Called when the binding stops being current.
    Callback Exit;
    /// Forwarded callbacks without arguments.
    Callback CallbackA;
    Callback CallbackB;
    /// Forwarded handlers of the first group.
    HandlerA HandlerA1;
    HandlerA HandlerA2;
    HandlerA HandlerA3;
    /// Forwarded handlers of the second group.
    HandlerB HandlerB1;
    HandlerB HandlerB2;
    HandlerB HandlerB3;

    /// Same key (ordinal; two absent keys are equal).
    bool operator==(const MethodBinding& other) const noexcept { return Key == other.Key; }
    /// True only for a boxed MethodBinding with the same key.
    bool Equals(const engine::Box& other) const { return other.Is<MethodBinding>() && *this == other.As<MethodBinding>(); }
    /// The key's hash.
    int32_t GetHashCode() const noexcept {
        return Key ? static_cast<int32_t>(std::hash<std::string>{}(*Key)) : 0;
    }
    /// The type's name, as the runtime prints a value without its own text.
    std::string ToString() const { return "skarvel.MethodBinding"; }
};

} // namespace skarvel
