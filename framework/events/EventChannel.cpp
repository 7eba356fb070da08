#include "framework/events/EventChannel.h"

#include "engine/reflection/TypeInfo.h"

namespace skarvel::detail {

std::string EventChannelTypeName(const std::string& payloadFullName) {
    return "skarvel.EventChannel`1[" + payloadFullName + "]";
}

void ThrowPayloadMismatch(const engine::Type& expected, const engine::EventArgs& actual) {
    throw engine::ArgumentError("The event arguments are a " + engine::Type(typeid(actual)).FullName() +
                                "; this event carries " + expected.FullName() + ".");
}

} // namespace skarvel::detail

ENGINE_REGISTRATION {
    // The plain argument base is registered with the engine; its channel belongs here.
    skarvel::EventChannel<engine::EventArgs>::Register("engine.EventArgs");
}
