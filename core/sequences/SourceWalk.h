#pragma once

#include <memory>
#include <utility>

#include "engine/lang/Enumerable.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {

/// A lazy iterator's walk over its source: opened on first need, disposed exactly once when
/// it ends, fails or the iterator is disposed.
template <class T>
class SourceWalk {
public:
    explicit SourceWalk(std::shared_ptr<engine::IEnumerable<T>> source) : source_(std::move(source)) {}

    /// The source sequence (shared, not copied).
    const std::shared_ptr<engine::IEnumerable<T>>& Source() const { return source_; }

    /// Starts walking the source; a missing source or enumerator is a null reference.
    void Open() {
        if (!source_) throw engine::NullReferenceError();
        walk_ = source_->GetEnumerator();
        if (!walk_) throw engine::NullReferenceError();
    }

    /// Moves to the next source item into out; at the end (or on an error) the walk is released.
    bool Next(T& out) {
        try {
            if (walk_->MoveNext()) {
                out = walk_->CurrentValue();
                return true;
            }
        } catch (...) {
            Release();
            throw;
        }
        Release();
        return false;
    }

    /// Disposes the source's enumerator if the walk is still open.
    void Release() {
        if (auto walk = std::move(walk_)) walk->Dispose();
    }

private:
    std::shared_ptr<engine::IEnumerable<T>> source_;
    std::shared_ptr<engine::IEnumeratorOf<T>> walk_;
};

} // namespace skarvel
