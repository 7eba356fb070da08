#pragma once
// A set of items (in every use, handlers) that may be changed while it is walked:
// changes made during a walk wait in two pending lists and are applied when the
// outermost walk ends, additions first, so the walked set never changes under the walk.

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/log/Log.h"
#include "engine/collections/HashSet.h"
#include "engine/lang/Box.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {

template <class T>
class DeferredList {
public:
    DeferredList() = default;
    DeferredList(const DeferredList&) = delete;
    DeferredList& operator=(const DeferredList&) = delete;
    virtual ~DeferredList() = default;

    /// Empties the set; refused while a walk is open.
    void Clear() {
        if (iterationDepth_ != 0) throw engine::InvalidOperationError(kClearWhileIterating);
        items_.Clear();
    }

    /// True when the set holds an item; pending additions do not count.
    bool HasItems() const noexcept { return items_.Count() > 0; }

    /// Adds the item now, or when the outermost walk ends; an equal item is held once.
    void Add(const T& item) {
        if (IsNull(item)) {
            LOG_WARN(Context(), kAddNull);
            return;
        }
        if (iterationDepth_ != 0) pendingAdditions_.push_back(item);
        else items_.Add(item);
    }

    /// Removes the item now, or when the outermost walk ends.
    void Remove(const T& item) {
        if (IsNull(item)) {
            LOG_WARN(Context(), kRemoveNull);
            return;
        }
        if (iterationDepth_ != 0) pendingRemovals_.push_back(item);
        else items_.Remove(item);
    }

    /// Opens a walk: changes from now on wait.
    void BeginIteration() noexcept { ++iterationDepth_; }

    /// Closes a walk; the last one to close applies the waiting changes.
    void EndIteration() {
        if (--iterationDepth_ != 0) return;
        for (const T& item : pendingAdditions_) items_.Add(item);
        pendingAdditions_.clear();
        for (const T& item : pendingRemovals_) items_.Remove(item);
        pendingRemovals_.clear();
    }

protected:
    /// Calls every handler with the same arguments, in the set's order. The walk is closed
    /// on every path, a throwing handler's included, so the list stays usable.
    template <class... A>
    void InvokeEach(const A&... args) {
        BeginIteration();
        try {
            for (const T& handler : items_) {
                if constexpr (requires { handler.TryInvoke(args...); }) {
                    // A handler whose target died leaves through the deferred path.
                    if (!handler.TryInvoke(args...)) pendingRemovals_.push_back(handler);
                    continue;
                } else if constexpr (requires { handler.IsAlive(); }) {
                    // A handler whose target died leaves through the deferred path.
                    if (!handler.IsAlive()) {
                        pendingRemovals_.push_back(handler);
                        continue;
                    }
                }
                handler.Invoke(args...);
            }
        } catch (...) {
            EndIteration();
            throw;
        }
        EndIteration();
    }

private:
    static constexpr const char* kAddNull = "Ignoring a null handler added to an event.";
    static constexpr const char* kRemoveNull = "Ignoring a null handler removed from an event.";
    static constexpr const char* kClearWhileIterating = "Cannot clear an event's handlers while it is being raised.";

    static bool IsNull(const T& item) noexcept {
        if constexpr (std::is_constructible_v<bool, const T&>) return !static_cast<bool>(item);
        else return false;
    }

    // The list itself as the log's context, borrowed for the call only.
    engine::Box Context() const { return engine::Box(std::shared_ptr<const DeferredList>(std::shared_ptr<void>(), this)); }

    engine::HashSet<T> items_;
    int32_t iterationDepth_ = 0;
    std::vector<T> pendingRemovals_;
    std::vector<T> pendingAdditions_;
};

} // namespace skarvel
