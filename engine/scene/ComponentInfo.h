#pragma once
// What the runtime knows of a component class: which engine callbacks it
// overrides (only those are ever called) and how to create one (for Instantiate
// and scene files). Built once per class, by its registration or its first
// AddComponent. Message receivers are the registered methods (TypeInfo).

#include <cstdint>
#include <memory>
#include <typeindex>

#include "engine/scene/ScriptCallback.h"

namespace engine {

class Component;

struct ComponentInfo {
    /// The class.
    std::type_index type = typeid(void);
    /// The engine callbacks the class overrides, less those it declares the engine never calls.
    ScriptCallback callbacks = ScriptCallback::None;
    /// Creates a default instance, or null for classes that cannot be created so.
    std::shared_ptr<Component> (*create)() = nullptr;
    /// A small number of its own, given at its first registration, that indexes per-class tables.
    uint32_t serial = 0;

    /// True when the class overrides the callback and the engine may call it.
    bool Has(ScriptCallback callback) const { return (callbacks & callback) != ScriptCallback::None; }

    /// The info of T, built on first use.
    template <class T>
    static const ComponentInfo& Of();
    /// The info registered for a class, or null.
    static const ComponentInfo* Find(std::type_index type);
    /// Registers (or replaces) the info of a class; returns the stored copy.
    static const ComponentInfo& Register(const ComponentInfo& info);
};

} // namespace engine

/// Declares, in a class, engine callbacks that the engine must never call on it or its subclasses
/// (a method of a callback's name that the class drives itself). A subclass adding more includes its base's.
#define ENGINE_NEVER_CALLS(flags) static constexpr ::engine::ScriptCallback kEngineNeverCalls = (flags)
