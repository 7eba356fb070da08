/*
 * Runs a routine together with everything it yields, using an explicit stack of nested
 * enumerators. Each MoveNext keeps stepping the innermost one until a value comes up that has to
 * be handed to the caller; nested sequences and actions are dealt with inside the loop. With a
 * key, the routine is registered at its first step, checked at every later one and unregistered in
 * Finish.
 */
#include "core/routines/NamedCoroutine.h"

#include "core/routines/NamedCoroutines.h"
#include "engine/lang/Enumerable.h"

namespace skarvel {
namespace {

// A text walked one character per element.
class TextEnumerator final : public engine::IEnumerator {
public:
    explicit TextEnumerator(std::string text) : text_(std::move(text)) {}
    bool MoveNext() override {
        if (next_ >= text_.size()) return false;
        // Yields a char and not a string, so the loop in NamedCoroutine passes it on instead of
        // expanding it again.
        current_ = text_[next_++];
        return true;
    }
    engine::Box Current() const override { return current_; }

private:
    std::string text_;
    size_t next_ = 0;
    char current_ = '\0';
};

} // namespace

// Returns null for a value that is not a sequence, which tells MoveNext to go on with its other
// cases.
std::shared_ptr<engine::IEnumerator> NamedCoroutine::SequenceEnumerator(const engine::Box& value) {
    if (value.Is<std::string>()) return std::make_shared<TextEnumerator>(value.As<std::string>());
    if (value.Is<engine::IEnumerable<engine::Box>>())
        return value.As<std::shared_ptr<engine::IEnumerable<engine::Box>>>()->GetEnumerator();
    if (value.Is<engine::IEnumerable<std::shared_ptr<engine::IEnumerator>>>())
        return value.As<std::shared_ptr<engine::IEnumerable<std::shared_ptr<engine::IEnumerator>>>>()->GetEnumerator();
    return nullptr;
}

bool NamedCoroutine::MoveNext() {
    if (state_ == 0) {
        stack_.clear();
        if (key_) NamedCoroutines::Register(*key_, routine_);
    } else if (state_ == 1) {
        // Taken over by a forced start, or stopped by name.
        if (key_ && !NamedCoroutines::IsCurrent(*key_, routine_.get())) return Finish();
    } else {
        return false;
    }

    for (;;) {
        // Tested before every inner step, so it can also end the routine between two actions that
        // run within one MoveNext.
        if (condition_ && !condition_()) return Finish();
        // Holds its own reference, which keeps the enumerator alive when the stack is changed
        // below.
        const std::shared_ptr<engine::IEnumerator> stepped = stack_.empty() ? routine_ : stack_.back();
        if (!stepped) throw engine::NullReferenceError();
        if (!stepped->MoveNext()) {
            // The end of the outer routine ends everything; a nested one is only popped, and its
            // parent goes on within the same call.
            if (stepped == routine_) return Finish();
            stack_.pop_back();
            continue;
        }
        engine::Box value = stepped->Current();
        if (value.Is<engine::IEnumerator>()) {
            stack_.push_back(value.As<std::shared_ptr<engine::IEnumerator>>());
            continue;
        }
        if (auto sequence = SequenceEnumerator(value)) {
            stack_.push_back(std::move(sequence));
            continue;
        }
        if (value.Is<std::function<void()>>()) {
            // An action runs at once and yields nothing, so the routine moves on without waiting;
            // an empty one is skipped.
            if (auto action = value.As<std::function<void()>>()) action();
            continue;
        }
        if (value.Is<std::function<engine::Box()>>()) {
            auto function = value.As<std::function<engine::Box()>>();
            // The result is yielded as it is: an enumerator or action returned by the function is
            // not run by this loop.
            value = function ? function() : engine::Box();
        }
        current_ = std::move(value);
        // The step may have called Dispose, and the state must then stay finished.
        if (!disposed_) state_ = 1;
        return true;
    }
}

bool NamedCoroutine::Finish() {
    // Finish also runs after another routine has taken over the key, so the routine is passed
    // along to show which one is ending.
    if (key_) NamedCoroutines::Unregister(*key_, routine_.get());
    state_ = -1;
    return false;
}

void NamedCoroutine::Dispose() {
    disposed_ = true;
    state_ = -1;
}

} // namespace skarvel
