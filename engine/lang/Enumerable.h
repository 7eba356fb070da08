#pragma once
// Typed sequences: IEnumeratorOf<T> adds a typed current element to the untyped
// protocol, IEnumerable<T> hands out enumerators and works with range-for (the
// loop disposes its enumerator on every way out). Keep a sequence returned by a call
// in a variable before walking it: `for (x : *Make())` destroys the sequence first.

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "engine/lang/Format.h"
#include "engine/lang/IEnumerator.h"

namespace engine {

template <class T>
class IEnumeratorOf : public IEnumerator {
public:
    /// The element the last successful MoveNext reached, typed.
    virtual T CurrentValue() const = 0;
    /// The same element, boxed.
    Box Current() const override { return detail::ToBox(CurrentValue()); }
};

/// The range-for iterator of a sequence: one enumerator, disposed when the loop ends.
template <class T>
class EnumeratorIterator {
public:
    using iterator_concept = std::input_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;

    EnumeratorIterator() = default;
    /// Takes the enumerator and moves to its first element.
    explicit EnumeratorIterator(std::shared_ptr<IEnumeratorOf<T>> enumerator) : enumerator_(std::move(enumerator)) {
        if (!enumerator_) throw NullReferenceError();
        Advance();
    }
    EnumeratorIterator(EnumeratorIterator&& other) noexcept
        : enumerator_(std::move(other.enumerator_)), done_(other.done_) {}
    EnumeratorIterator& operator=(EnumeratorIterator&& other) noexcept {
        if (this != &other) {
            Release();
            enumerator_ = std::move(other.enumerator_);
            done_ = other.done_;
        }
        return *this;
    }
    ~EnumeratorIterator() { Release(); }

    /// The current element.
    T operator*() const { return enumerator_->CurrentValue(); }
    /// Moves to the next element.
    EnumeratorIterator& operator++() {
        Advance();
        return *this;
    }
    void operator++(int) { Advance(); }
    /// True once the enumerator has no more elements.
    bool operator==(std::default_sentinel_t) const noexcept { return done_; }

private:
    void Advance() {
        try {
            done_ = !enumerator_->MoveNext();
        } catch (...) {
            Release();
            done_ = true;
            throw;
        }
    }
    void Release() noexcept {
        if (!enumerator_) return;
        auto enumerator = std::move(enumerator_);
        try {
            enumerator->Dispose();
        } catch (...) {
            // A throwing Dispose must not end the process from a destructor.
        }
    }

    std::shared_ptr<IEnumeratorOf<T>> enumerator_;
    bool done_ = true;
};

template <class T>
class IEnumerable {
public:
    virtual ~IEnumerable() = default;
    /// A new enumerator over the sequence, positioned before the first element.
    virtual std::shared_ptr<IEnumeratorOf<T>> GetEnumerator() = 0;

    /// Range-for: obtains an enumerator and walks it.
    EnumeratorIterator<T> begin() { return EnumeratorIterator<T>(GetEnumerator()); }
    /// End of a range-for walk.
    std::default_sentinel_t end() const noexcept { return {}; }
};

/// A sequence over a shared list; each enumeration walks the list as it is then.
template <class T>
class ListEnumerable final : public IEnumerable<T> {
public:
    /// Walks the given list (which stays shared with the caller).
    explicit ListEnumerable(std::shared_ptr<const std::vector<T>> items) : items_(std::move(items)) {}

    std::shared_ptr<IEnumeratorOf<T>> GetEnumerator() override { return std::make_shared<Enumerator>(items_); }

private:
    class Enumerator final : public IEnumeratorOf<T> {
    public:
        explicit Enumerator(std::shared_ptr<const std::vector<T>> items) : items_(std::move(items)) {}
        bool MoveNext() override {
            if (!items_ || next_ >= items_->size()) return false;
            current_ = next_++;
            return true;
        }
        T CurrentValue() const override {
            if (!items_ || next_ == 0)
                throw InvalidOperationError("Enumeration has either not started or has already finished.");
            return (*items_)[current_];
        }
        void Dispose() override { items_.reset(); }

    private:
        std::shared_ptr<const std::vector<T>> items_;
        size_t next_ = 0;
        size_t current_ = 0;
    };

    std::shared_ptr<const std::vector<T>> items_;
};

/// A sequence over a copy of items.
template <class T>
std::shared_ptr<IEnumerable<T>> AsEnumerable(std::vector<T> items) {
    return std::make_shared<ListEnumerable<T>>(std::make_shared<const std::vector<T>>(std::move(items)));
}

} // namespace engine
