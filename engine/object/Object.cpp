#include "engine/object/Object.h"

#include "engine/reflection/Registration.h"

#include <atomic>
#include <cxxabi.h>
#include <typeinfo>

#include "engine/runtime/Exceptions.h"

namespace engine {

namespace {
std::atomic<int32_t> nextInstanceId{0};

// Engine objects count down from -1, as the engine's scene objects do.
int32_t NewInstanceId() { return nextInstanceId.fetch_sub(1) - 1; }
} // namespace

Object::Object() : instanceId_(NewInstanceId()) {}
Object::Object(std::string name) : instanceId_(NewInstanceId()), name_(std::move(name)) {}

const std::string& Object::name() const {
    ThrowIfDead();
    return name_;
}

void Object::set_name(std::string value) {
    ThrowIfDead();
    name_ = std::move(value);
}

std::string Object::TypeName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : mangled;
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

std::string Object::ToString() const {
    if (!IsAlive()) return "null";
    return name_ + " (" + TypeName() + ")";
}

void Object::ThrowIfDead() const {
    if (!IsAlive())
        throw MissingReferenceError("The object of type '" + TypeName() +
                                    "' has been destroyed but you are still trying to access it.");
}

} // namespace engine

RTTR_REGISTRATION {
    using engine::Object;
    engine::Registration::Class<Object>("engine.Object").Property("name", &Object::name, &Object::set_name);
}
