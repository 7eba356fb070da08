#pragma once

#include <memory>
#include <utility>

#include "core/sequences/LazyIterator.h"
#include "engine/runtime/Exceptions.h"

namespace skarvel {

/// One item, then the items of a source sequence; walks the source only when enumerated.
template <class T>
class PrependIterator final : public LazyIterator<T, PrependIterator<T>> {
    using Base = LazyIterator<T, PrependIterator<T>>;

public:
    /// Captures the source (shared, not copied) and the item.
    PrependIterator(std::shared_ptr<engine::IEnumerable<T>> source, T item)
        : source_(std::move(source)), item_(std::move(item)) {}

    /// A new sequence over the same arguments.
    std::shared_ptr<PrependIterator> Clone() const { return std::make_shared<PrependIterator>(source_, item_); }

    bool MoveNext() override {
        switch (this->State()) {
        case Base::kStarting:
            this->current_ = item_;
            this->SetState(kPrepended);
            return true;
        case kPrepended:
            this->SetState(Base::kFinished);
            if (!source_) throw engine::NullReferenceError("Object reference not set to an instance of an object.");
            walk_ = source_->GetEnumerator();
            if (!walk_) throw engine::NullReferenceError("Object reference not set to an instance of an object.");
            [[fallthrough]];
        case kWalking:
            this->SetState(Base::kFinished);
            try {
                if (walk_->MoveNext()) {
                    this->current_ = walk_->CurrentValue();
                    this->SetState(kWalking);
                    return true;
                }
            } catch (...) {
                ReleaseSource();
                throw;
            }
            ReleaseSource();
            return false;
        default:
            return false;
        }
    }

    void Dispose() override {
        Base::Dispose();
        ReleaseSource();
    }

private:
    static constexpr int32_t kPrepended = 1;  // the item was yielded
    static constexpr int32_t kWalking = 2;    // suspended inside the source

    void ReleaseSource() {
        if (auto walk = std::move(walk_)) walk->Dispose();
    }

    std::shared_ptr<engine::IEnumerable<T>> source_;
    T item_;
    std::shared_ptr<engine::IEnumeratorOf<T>> walk_;
};

} // namespace skarvel
