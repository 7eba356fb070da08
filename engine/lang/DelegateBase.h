#pragma once
// engine::DelegateBase: a delegate of any signature, for untyped subscriptions.
// The signature is checked at run time when the typed delegate is taken back.

#include <memory>
#include <typeindex>
#include <typeinfo>

#include "engine/lang/Delegate.h"
#include "engine/lang/Exceptions.h"

namespace engine {

class DelegateBase {
public:
    /// The null delegate.
    DelegateBase() noexcept = default;

    /// Wraps a typed delegate, remembering its signature.
    template <class Sig>
    DelegateBase(Delegate<Sig> delegate)
        : delegate_(std::make_shared<const Delegate<Sig>>(std::move(delegate))),
          signature_(typeid(Sig)),
          equals_(&EqualsAs<Sig>),
          isAlive_(&IsAliveAs<Sig>) {}

    /// The typed delegate when the signature is Sig, otherwise nullptr.
    template <class Sig>
    const Delegate<Sig>* TryAs() const noexcept {
        if (!delegate_ || signature_ != typeid(Sig)) return nullptr;
        return static_cast<const Delegate<Sig>*>(delegate_.get());
    }

    /// The typed delegate; throws InvalidCastError when the signature is not Sig.
    template <class Sig>
    const Delegate<Sig>& As() const {
        if (const Delegate<Sig>* typed = TryAs<Sig>()) return *typed;
        throw InvalidCastError("Unable to cast the delegate to a delegate of another signature.");
    }

    /// The wrapped delegate's signature; typeid(void) for the null delegate.
    std::type_index Signature() const noexcept { return signature_; }
    /// False for the null delegate and once the target died.
    bool IsAlive() const noexcept { return delegate_ && isAlive_(delegate_.get()); }
    /// False for the null delegate only.
    explicit operator bool() const noexcept { return delegate_ != nullptr; }

    /// Same signature, same function, same target.
    bool operator==(const DelegateBase& other) const noexcept {
        if (!delegate_ || !other.delegate_) return !delegate_ && !other.delegate_;
        return signature_ == other.signature_ && equals_(delegate_.get(), other.delegate_.get());
    }

private:
    template <class Sig>
    static bool EqualsAs(const void* a, const void* b) noexcept {
        return *static_cast<const Delegate<Sig>*>(a) == *static_cast<const Delegate<Sig>*>(b);
    }
    template <class Sig>
    static bool IsAliveAs(const void* delegate) noexcept {
        return static_cast<const Delegate<Sig>*>(delegate)->IsAlive();
    }

    // Immutable once made, so copies share it.
    std::shared_ptr<const void> delegate_;
    std::type_index signature_ = typeid(void);
    bool (*equals_)(const void*, const void*) noexcept = nullptr;
    bool (*isAlive_)(const void*) noexcept = nullptr;
};

} // namespace engine
