#pragma once
// engine::Routine: a C++20 coroutine that the engine runs as an IEnumerator.
// `co_yield nullptr` waits a frame, `co_yield std::make_shared<WaitForSeconds>(1)`
// (or a wait object by value) waits as the object says, `co_yield Other()` runs a
// nested routine; `co_return` ends it. A member routine keeps its object alive
// while it runs.

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/object/Object.h"
#include "engine/routine/IEnumerator.h"
#include "engine/routine/YieldInstruction.h"

namespace engine {

class Routine : public IEnumerator {
public:
    struct promise_type {
        promise_type() = default;
        /// Member routines (and lambdas of engine objects): hold the object while the routine lives.
        // Tested as an expression: a lambda's closure type is incomplete inside its own body.
        template <class Self, class... Args>
            requires requires(Self& self) { static_cast<const Object&>(self); }
        explicit promise_type(Self& self, Args&...) : keepAlive(static_cast<Object&>(self).weak_from_this().lock()) {}

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        /// One frame, without allocating.
        std::suspend_always yield_value(std::nullptr_t) noexcept {
            current = Box();
            return {};
        }
        /// Any boxed value: a wait object, a routine handle, an enumerator, or a plain value (one frame).
        std::suspend_always yield_value(Box value) noexcept {
            current = std::move(value);
            return {};
        }
        /// A nested routine, started by the engine when it sees it.
        std::suspend_always yield_value(Routine&& nested) {
            current = Box(std::make_shared<Routine>(std::move(nested)));
            return {};
        }
        /// A wait object by value: boxed as a shared object of its own.
        template <class W>
            requires((std::derived_from<W, YieldInstruction> || std::derived_from<W, IEnumerator>) &&
                     !std::same_as<W, Routine>)
        std::suspend_always yield_value(W wait) {
            current = Box(std::make_shared<W>(std::move(wait)));
            return {};
        }

        Box current;
        std::shared_ptr<Object> keepAlive;
        std::exception_ptr exception;
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() override { Destroy(); }

    /// Runs the body to its next yield; rethrows what the body threw (the routine has then ended).
    bool MoveNext() override;
    /// The value of the last yield.
    Box Current() const override { return handle_ ? handle_.promise().current : Box(); }
    /// Ends the routine, releasing its frame and what it keeps alive.
    void Dispose() override { Destroy(); }
    /// True once the body has returned or thrown (or the routine was disposed).
    bool Done() const noexcept { return !handle_ || handle_.done(); }

private:
    explicit Routine(Handle handle) noexcept : handle_(handle) {}
    void Destroy() noexcept {
        if (handle_) std::exchange(handle_, nullptr).destroy();
    }

    Handle handle_;
};

} // namespace engine
