#pragma once
// Small registered types for the reflection, binding and snapshot tests.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/bindings/MethodBinding.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel::fixtures {

enum class Mode : int32_t { Idle = 0, Run = 1, Jump = 2 };

/// A plain class with every member kind the lookups tell apart.
class Gadget {
public:
    virtual ~Gadget() = default;

    int32_t Level = 1;
    std::string Title = "gadget";
    float jumped = 0.0f;
    int32_t readOnlyCalls = 0;

    int32_t Volume() const { return volume_; }
    void set_Volume(int32_t value) { volume_ = value; }
    int32_t ReadOnly() const { return ++const_cast<Gadget*>(this)->readOnlyCalls; }

    void Jump(float height) { jumped = height; }
    int32_t Add(int32_t a, int32_t b) const { return a + b; }
    double Add(double a, double b) const { return a + b; }
    std::string Answer() const { return "42"; }
    void Ping() {}
    int32_t Fail() const { throw std::runtime_error("broken"); }
    std::string Echo(std::string text) const { return Title + ":" + text; }
    static std::string StaticEcho(std::string text) { return "static:" + text; }

    /// The outer type of a nested one.
    struct Part {
        int32_t Size = 0;
    };

private:
    int32_t volume_ = 5;
};

/// A component with a member to reach by path.
class Door : public engine::MonoBehaviour {
public:
    bool isOpen = false;
    float width = 1.0f;
};

/// A second component type.
class Lamp : public engine::MonoBehaviour {
public:
    float brightness = 0.5f;
};

/// A binding source: the base answers some slots, the derived class others.
class Station {
public:
    virtual ~Station() = default;
    std::vector<std::string>* calls = nullptr;
    bool allow = true;

    bool CanBind() const { return allow; }
    void OnBindingEnter() { calls->push_back(name + ".Enter"); }
    void OnBindingExit() { calls->push_back(name + ".Exit"); }
    void OnCallbackA() { calls->push_back(name + ".A"); }
    std::string name = "station";
};

class Platform : public Station {
public:
    void HandleObject1(MethodBinding::ArgumentA object) { calls->push_back(name + ".Object1:" + object->name()); }
    void HandleComponent1(MethodBinding::ArgumentB component) {
        calls->push_back(name + ".Component1:" + component->name());
    }
    // A different signature or case than the binding's: never bound.
    void HandleComponent2(int32_t) { calls->push_back("wrong"); }
    void oncallbackb() { calls->push_back("wrong"); }
};

/// Snapshot items: a base, a subtype, and an unrelated type that counts its constructions.
class Shape {
public:
    virtual ~Shape() = default;
    int32_t sides = 0;
};

class Label : public Shape {
public:
    std::string text;
};

class Unrelated {
public:
    Unrelated() { ++constructed; }
    static inline int constructed = 0;
    int32_t sides = 0;
};

} // namespace skarvel::fixtures
