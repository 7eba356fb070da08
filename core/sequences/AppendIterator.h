#pragma once

#include <memory>
#include <utility>

#include "core/sequences/LazyIterator.h"
#include "core/sequences/SourceWalk.h"

namespace skarvel {

/// The items of a source sequence, then one more item; walks the source only when enumerated.
template <class T>
class AppendIterator final : public LazyIterator<T, AppendIterator<T>> {
    using Base = LazyIterator<T, AppendIterator<T>>;

public:
    /// Captures the source (shared, not copied) and the item.
    AppendIterator(std::shared_ptr<engine::IEnumerable<T>> source, T item)
        : walk_(std::move(source)), item_(std::move(item)) {}

    /// A new sequence over the same arguments.
    std::shared_ptr<AppendIterator> Clone() const { return std::make_shared<AppendIterator>(walk_.Source(), item_); }

    bool MoveNext() override {
        switch (this->State()) {
        case Base::kStarting:
            this->SetState(Base::kFinished);
            walk_.Open();
            [[fallthrough]];
        case kWalking:
            this->SetState(Base::kFinished);
            if (walk_.Next(this->current_)) {
                this->SetState(kWalking);
                return true;
            }
            this->current_ = item_;
            this->SetState(kAppended);
            return true;
        case kAppended:
            this->SetState(Base::kFinished);
            return false;
        default:
            return false;
        }
    }

    void Dispose() override {
        Base::Dispose();
        walk_.Release();
    }

private:
    static constexpr int32_t kWalking = 1;   // suspended inside the source
    static constexpr int32_t kAppended = 2;  // the item was yielded

    SourceWalk<T> walk_;
    T item_;
};

} // namespace skarvel
