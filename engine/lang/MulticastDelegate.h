#pragma once
// engine::MulticastDelegate<Sig>: an ordered handler list with the runtime's
// event semantics. The list is an immutable snapshot swapped by
// compare-and-exchange, so Add and Remove are safe from any thread and a raise
// works on the list as it was when the raise began. Entries whose target died
// are dropped after a raise, never during one.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/lang/Delegate.h"

namespace engine {

template <class Sig>
class MulticastDelegate;

template <class R, class... A>
class MulticastDelegate<R(A...)> {
public:
    using Handler = Delegate<R(A...)>;
    using List = std::vector<Handler>;

    MulticastDelegate() noexcept = default;
    /// Copies take the other list's current snapshot.
    MulticastDelegate(const MulticastDelegate& other) : list_(other.list_.load(std::memory_order_acquire)) {}
    MulticastDelegate& operator=(const MulticastDelegate& other) {
        if (this != &other) list_.store(other.list_.load(std::memory_order_acquire), std::memory_order_release);
        return *this;
    }

    /// Appends a handler (the same handler may be added more than once); a null delegate is ignored.
    void Add(const Handler& handler) {
        if (!handler) return;
        Update([&](const List* current) {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            next->push_back(handler);
            return next;
        });
    }

    /// Takes out the last handler equal to this one; false when there is none.
    bool Remove(const Handler& handler) {
        bool removed = false;
        Update([&](const List* current) -> std::shared_ptr<List> {
            removed = false;
            if (!current) return nullptr;
            auto last = std::find(current->rbegin(), current->rend(), handler);
            if (last == current->rend()) return nullptr;
            removed = true;
            auto next = std::make_shared<List>(*current);
            next->erase(next->begin() + (std::distance(last, current->rend()) - 1));
            return next;
        });
        return removed;
    }

    /// Calls every live handler in order on the list as it was when the raise began;
    /// returns the last live handler's result (the default R when none ran).
    R Invoke(A... args) const {
        if constexpr (std::is_void_v<R>) {
            ForEachLive([&](const Handler& handler) { handler.Invoke(args...); });
        } else {
            R result{};
            ForEachLive([&](const Handler& handler) { result = handler.Invoke(args...); });
            return result;
        }
    }
    /// Same as Invoke.
    R operator()(A... args) const { return Invoke(std::forward<A>(args)...); }

    /// Number of handlers, counting any whose target died since the last raise.
    size_t Count() const noexcept {
        auto list = list_.load(std::memory_order_acquire);
        return list ? list->size() : 0;
    }
    /// True when no handler is subscribed.
    bool IsEmpty() const noexcept { return Count() == 0; }
    /// Removes every handler.
    void Clear() noexcept { list_.store(nullptr, std::memory_order_release); }
    /// The handlers in call order, as a copy.
    List GetInvocationList() const {
        auto list = list_.load(std::memory_order_acquire);
        return list ? *list : List{};
    }

    /// Event-style subscribe.
    MulticastDelegate& operator+=(const Handler& handler) {
        Add(handler);
        return *this;
    }
    /// Event-style unsubscribe.
    MulticastDelegate& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

private:
    // Retries until the list it read is still current; make returns nullptr to leave the list as it is.
    template <class Make>
    void Update(Make make) const {
        std::shared_ptr<const List> current = list_.load(std::memory_order_acquire);
        for (;;) {
            std::shared_ptr<List> next = make(current.get());
            if (!next) return;
            std::shared_ptr<const List> replacement = next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
            if (list_.compare_exchange_weak(current, std::move(replacement), std::memory_order_acq_rel,
                                            std::memory_order_acquire))
                return;
        }
    }

    // Calls call(handler) for each live handler of the current snapshot, then drops the dead ones.
    template <class Call>
    void ForEachLive(Call call) const {
        std::shared_ptr<const List> list = list_.load(std::memory_order_acquire);
        if (!list) return;
        bool sawDead = false;
        for (const Handler& handler : *list) {
            if (!handler.IsAlive()) {
                sawDead = true;
                continue;
            }
            call(handler);
        }
        if (sawDead) RemoveDead();
    }

    // The deferred path for handlers whose target died.
    void RemoveDead() const {
        Update([](const List* current) -> std::shared_ptr<List> {
            if (!current || std::all_of(current->begin(), current->end(), [](const Handler& h) { return h.IsAlive(); }))
                return nullptr;
            auto next = std::make_shared<List>();
            for (const Handler& handler : *current)
                if (handler.IsAlive()) next->push_back(handler);
            return next;
        });
    }

    // Null when empty; mutable so a const raise can drop dead handlers.
    mutable std::atomic<std::shared_ptr<const List>> list_;
};

} // namespace engine
