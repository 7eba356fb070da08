#pragma once

#include <memory>
#include <utility>

#include "core/sequences/LazyIterator.h"
#include "core/sequences/SourceWalk.h"

namespace skarvel {

/// One item, then the items of a source sequence; walks the source only when enumerated.
template <class T>
class PrependIterator final : public LazyIterator<T, PrependIterator<T>> {
    using Base = LazyIterator<T, PrependIterator<T>>;

public:
    /// Captures the source (shared, not copied) and the item.
    PrependIterator(std::shared_ptr<engine::IEnumerable<T>> source, T item)
        : walk_(std::move(source)), item_(std::move(item)) {}

    /// A new sequence over the same arguments.
    std::shared_ptr<PrependIterator> Clone() const { return std::make_shared<PrependIterator>(walk_.Source(), item_); }

    bool MoveNext() override {
        switch (this->State()) {
        case Base::kStarting:
            this->current_ = item_;
            this->SetState(kPrepended);
            return true;
        case kPrepended:
            this->SetState(Base::kFinished);
            walk_.Open();
            [[fallthrough]];
        case kWalking:
            this->SetState(Base::kFinished);
            if (!walk_.Next(this->current_)) return false;
            this->SetState(kWalking);
            return true;
        default:
            return false;
        }
    }

    void Dispose() override {
        Base::Dispose();
        walk_.Release();
    }

private:
    static constexpr int32_t kPrepended = 1;  // the item was yielded
    static constexpr int32_t kWalking = 2;    // suspended inside the source

    SourceWalk<T> walk_;
    T item_;
};

} // namespace skarvel
