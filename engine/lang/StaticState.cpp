#include "engine/lang/StaticState.h"

namespace engine {

namespace {

struct Registration {
    std::string name;
    std::function<void()> reset;
    std::function<bool()> isClean;
};

std::vector<Registration>& Registrations() {
    // Never destroyed: registrations arrive from static initialisers in any order.
    static auto* registrations = new std::vector<Registration>();
    return *registrations;
}

} // namespace

bool StaticState::Register(std::string name, std::function<void()> reset, std::function<bool()> isClean) {
    Registrations().push_back({std::move(name), std::move(reset), std::move(isClean)});
    return true;
}

void StaticState::ResetAll() {
    // Index loop: a reset may register more state (a first use of some static).
    for (size_t i = 0; i < Registrations().size(); ++i) Registrations()[i].reset();
}

std::vector<std::string> StaticState::UncleanNames() {
    std::vector<std::string> names;
    for (const auto& registration : Registrations())
        if (registration.isClean && !registration.isClean()) names.push_back(registration.name);
    return names;
}

size_t StaticState::Count() { return Registrations().size(); }

} // namespace engine
