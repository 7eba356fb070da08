#include "engine/gui/Event.h"

namespace engine {

namespace {
// Only valid inside a GUI pass; the pass clears it when it ends.
Event* currentEvent = nullptr;
} // namespace

Event* Event::current() { return currentEvent; }
void Event::set_current(Event* value) { currentEvent = value; }

} // namespace engine
