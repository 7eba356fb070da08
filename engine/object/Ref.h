#pragma once
// engine::Ref<T>: a weak handle to an engine object with the engine's null
// semantics. It tests as null once the object is destroyed, compares and hashes
// by instance id without touching the object, and keeps the object alive for the
// duration of a member call made through it (scene objects need no hold for that: see
// Object::kKeptUntilFrameEnd).
//
// Destroyed is not gone: the runtime keeps a destroyed object's memory at least to
// the end of the frame, and -> still reaches it while the memory lives, so game code
// can read and call the plain members of an object destroyed earlier in the frame
// (objects destroyed together that unregister from each other in OnDestroy). The
// engine's own members (name, transform, GetComponent, enabled, ...) check the object
// themselves and throw MissingReferenceError once it is destroyed. -> throws
// NullReferenceError on an empty handle and MissingReferenceError once the memory is gone.
//
// Engine objects are created, destroyed and released on the main thread only, so a
// control block that still counts an owner means the memory is there: liveness tests
// read the count instead of taking and dropping a hold.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/object/Object.h"
#include "engine/lang/Exceptions.h"

namespace engine {

template <class T>
class Ref;

namespace detail {
/// Holds the object alive while a member call made through Ref::operator-> runs.
template <class T>
class KeepAlive {
public:
    KeepAlive(std::shared_ptr<Object> owner, T* ptr) : owner_(std::move(owner)), ptr_(ptr) {}
    T* operator->() const noexcept { return ptr_; }

private:
    std::shared_ptr<Object> owner_;
    T* ptr_;
};
} // namespace detail

template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}

    /// From an object the engine owns (created with std::make_shared).
    Ref(T* object) {
        if (!object) return;
        Object* base = AsObject(object);
        owner_ = base->weak_from_this();
        ptr_ = object;
        id_ = base->GetInstanceID();
        base_ = base;
    }
    Ref(const std::shared_ptr<T>& object) : Ref(object.get()) {}

    /// Up-casts implicitly, cross-casts to interfaces through dynamic_cast.
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) noexcept : owner_(other.owner_), ptr_(other.ptr_), id_(other.id_), base_(other.base_) {}

    /// Down-cast or cross-cast; null when the object is not a T.
    template <class U>
    Ref<U> As() const {
        Ref<U> result;
        if (!ptr_ || owner_.expired()) return result;
        if (U* cast = dynamic_cast<U*>(ptr_)) {
            result.owner_ = owner_;
            result.ptr_ = cast;
            result.id_ = id_;
            result.base_ = base_;
        }
        return result;
    }

    /// True while the object lives (also inside its own OnDisable and OnDestroy).
    explicit operator bool() const noexcept { return !owner_.expired() && base_->IsAlive(); }
    bool operator!() const noexcept { return !static_cast<bool>(*this); }

    /// Member access while the object's memory lives, destroyed or not (see the rule above).
    auto operator->() const {
        if constexpr (KeptUntilFrameEnd()) {
            ThrowIfGone();
            return ptr_;
        } else {
            return detail::KeepAlive<T>(Reachable(), ptr_);
        }
    }
    T& operator*() const {
        ThrowIfGone();
        return *ptr_;
    }

    /// The object whatever its state, or nullptr once its memory is gone; never throws.
    T* Get() const noexcept { return owner_.expired() ? nullptr : ptr_; }
    /// A strong hold on the object (null when its memory is gone), for keep-alives.
    std::shared_ptr<Object> Lock() const noexcept { return owner_.lock(); }
    /// 0 for an empty handle.
    int32_t InstanceId() const noexcept { return id_; }
    /// True when the handle was never set (ignores destruction).
    bool IsEmpty() const noexcept { return id_ == 0; }

    template <class U>
    bool operator==(const Ref<U>& other) const noexcept {
        return id_ == other.InstanceId();
    }
    bool operator==(std::nullptr_t) const noexcept { return !*this; }

private:
    template <class U>
    friend class Ref;

    // T may still be incomplete where a handle is declared: ask about it only inside members.
    static constexpr bool KeptUntilFrameEnd() {
        if constexpr (std::is_base_of_v<Object, T>) return T::kKeptUntilFrameEnd;
        else return false;
    }

    static Object* AsObject(T* object) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return object;
        } else {
            auto* base = dynamic_cast<Object*>(object);
            if (!base) throw InvalidCastError("Ref<T> needs an engine object");
            return base;
        }
    }

    [[noreturn]] static void ThrowGone() {
        throw MissingReferenceError("The object of type 'Object' has been destroyed but you are still trying to access it.");
    }
    void ThrowIfGone() const {
        if (id_ == 0) throw NullReferenceError();
        if (owner_.expired()) ThrowGone();
    }
    std::shared_ptr<Object> Reachable() const {
        if (id_ == 0) throw NullReferenceError();
        auto held = owner_.lock();
        if (!held) ThrowGone();
        return held;
    }

    std::weak_ptr<Object> owner_;
    T* ptr_ = nullptr;
    int32_t id_ = 0;
    // The object as an engine object, so liveness needs no cast for interfaces either.
    Object* base_ = nullptr;
};

/// The plain identity test that ignores destruction.
template <class A, class B>
bool ReferenceEquals(const Ref<A>& a, const Ref<B>& b) noexcept {
    return a.InstanceId() == b.InstanceId();
}

} // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& ref) const noexcept { return std::hash<int32_t>{}(ref.InstanceId()); }
};

#include "engine/object/ObjectTemplates.h"
