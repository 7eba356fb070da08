#pragma once
// The enumerator of SimpleList: it reads the list's count and items afresh at every move,
// so it sees items added or removed during the walk and never fails because of them.
// It watches its list's lifetime, so one that outlives the list fails instead of reading freed memory.

#include <cstdint>
#include <memory>

#include "engine/lang/Enumerable.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {

template <class T>
class SimpleList;

template <class T>
class SimpleListIterator final : public engine::IEnumeratorOf<T> {
public:
    /// An enumerator over list, before its first item; alive expires when the list is destroyed.
    SimpleListIterator(SimpleList<T>* list, std::weak_ptr<const void> alive) : list_(list), alive_(std::move(alive)) {}

    /// Moves to the next position; false once it is at or past the list's current count.
    bool MoveNext() override {
        if (!list_) throw engine::NullReferenceError();
        if (state_ == State::Finished) return false;
        if (alive_.expired()) throw engine::InvalidOperationError("The list was destroyed during its enumeration.");
        position_ = state_ == State::Before ? 0 : position_ + 1;
        state_ = State::Running;
        if (position_ < list_->Count()) {
            current_ = (*list_)[position_];
            return true;
        }
        state_ = State::Finished;
        current_ = T{};
        return false;
    }
    /// The item the last successful move reached.
    T CurrentValue() const override { return current_; }
    /// Ends the walk.
    void Dispose() override { state_ = State::Finished; }

private:
    enum class State : uint8_t { Before, Running, Finished };

    int32_t position_ = 0;
    SimpleList<T>* list_;
    std::weak_ptr<const void> alive_;
    T current_{};
    State state_ = State::Before;
};

} // namespace skarvel
