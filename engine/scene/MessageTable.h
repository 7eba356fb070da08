#pragma once
// The methods of a class that answer messages (SendMessage, animation events, UI
// click wiring) by name. Classes fill their table in a static RegisterMessages
// hook; the run-time type registry can add entries to the same tables.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/routine/Routine.h"
#include "engine/lang/Box.h"

namespace engine {

class Component;

/// One method that answers a message.
struct MessageMethod {
    /// 0 for a method without parameter, 1 for one that takes the message's value.
    int arity = 0;
    /// Calls the method; a method that returns a routine hands it back to be started.
    std::function<std::shared_ptr<IEnumerator>(Component& target, const Box& value)> invoke;
};

class MessageTable {
public:
    /// Registers a member function by name: void or Routine, with no parameter or one.
    template <auto Method>
    void Add(std::string name) {
        Add(std::move(name), Make<Method>(Method));
    }
    /// Registers a method built elsewhere (the run-time type registry); the first registration of a name wins.
    void Add(std::string name, MessageMethod method) { methods_.try_emplace(std::move(name), std::move(method)); }
    /// The method of that name, or null.
    const MessageMethod* Find(const std::string& name) const {
        auto found = methods_.find(name);
        return found == methods_.end() ? nullptr : &found->second;
    }
    /// How many names the table answers.
    size_t Count() const { return methods_.size(); }

    /// The process-wide table of a class, created empty on first use.
    static MessageTable& For(std::type_index type);

private:
    template <class R>
    static std::shared_ptr<IEnumerator> Wrap(R&& result) {
        if constexpr (std::is_same_v<std::remove_cvref_t<R>, Routine>)
            return std::make_shared<Routine>(std::forward<R>(result));
        else
            return nullptr;
    }

    template <auto Method, class R, class C>
    static MessageMethod Make(R (C::*)()) {
        return {0, [](Component& target, const Box&) -> std::shared_ptr<IEnumerator> {
                    auto& self = static_cast<C&>(target);
                    if constexpr (std::is_void_v<R>) {
                        (self.*Method)();
                        return nullptr;
                    } else {
                        return Wrap((self.*Method)());
                    }
                }};
    }
    template <auto Method, class R, class C, class P>
    static MessageMethod Make(R (C::*)(P)) {
        return {1, [](Component& target, const Box& value) -> std::shared_ptr<IEnumerator> {
                    auto& self = static_cast<C&>(target);
                    using Param = std::remove_cvref_t<P>;
                    if constexpr (std::is_void_v<R>) {
                        (self.*Method)(value.template As<Param>());
                        return nullptr;
                    } else {
                        return Wrap((self.*Method)(value.template As<Param>()));
                    }
                }};
    }

    std::unordered_map<std::string, MessageMethod> methods_;
};

} // namespace engine

/// Registers Type::Method under its own name in a RegisterMessages hook.
#define ENGINE_MESSAGE(table, Type, Method) (table).Add<&Type::Method>(#Method)
