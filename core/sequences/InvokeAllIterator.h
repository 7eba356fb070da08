#pragma once

#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/sequences/LazyIterator.h"
#include "engine/lang/Delegate.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/MulticastDelegate.h"

namespace skarvel {

template <class Sig>
class InvokeAllIterator;

/// The result of each function of a multicast function, called with fixed arguments, one
/// call per step, so a consumer that stops early leaves the rest uncalled.
template <class R, class... A>
class InvokeAllIterator<R(A...)> final : public LazyIterator<R, InvokeAllIterator<R(A...)>> {
    using Base = LazyIterator<R, InvokeAllIterator<R(A...)>>;

public:
    using Function = engine::MulticastDelegate<R(A...)>;
    using Arguments = std::tuple<std::decay_t<A>...>;

    /// Captures the function list as it is now and the call arguments by value.
    InvokeAllIterator(const Function& function, Arguments arguments)
        : InvokeAllIterator(function.GetInvocationList(), std::move(arguments)) {}
    InvokeAllIterator(typename Function::List functions, Arguments arguments)
        : functions_(std::move(functions)), arguments_(std::move(arguments)) {}

    /// A new sequence over the same arguments.
    std::shared_ptr<InvokeAllIterator> Clone() const {
        return std::make_shared<InvokeAllIterator>(functions_, arguments_);
    }

    bool MoveNext() override {
        switch (this->State()) {
        case Base::kStarting:
            this->SetState(Base::kFinished);
            // A multicast function without members is the runtime's null delegate.
            if (functions_.empty())
                throw engine::NullReferenceError();
            position_ = 0;
            [[fallthrough]];
        case kCalling:
            this->SetState(Base::kFinished);
            while (position_ < functions_.size()) {
                const auto& function = functions_[position_++];
                // A function whose target died has left the list.
                if (!function.IsAlive()) continue;
                this->current_ = std::apply([&](const auto&... args) { return function.Invoke(args...); }, arguments_);
                this->SetState(kCalling);
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    static constexpr int32_t kCalling = 1;  // suspended between two calls

    typename Function::List functions_;
    Arguments arguments_;
    size_t position_ = 0;
};

} // namespace skarvel
