/*
 * Offers null-checked subscribing on a shared list, and a raise during which added and removed
 * handlers wait until the outermost walk ends.
 */
#include "core/events/HandlerList.h"

#include "engine/lang/Exceptions.h"

namespace skarvel {

std::shared_ptr<HandlerList> HandlerList::Add(std::shared_ptr<HandlerList> list, const engine::EventHandler<>& handler) {
    if (!list) throw engine::NullReferenceError();
    // A single argument selects the inherited Add, so this does not recurse.
    list->Add(handler);
    return list;
}

std::shared_ptr<HandlerList> HandlerList::Remove(std::shared_ptr<HandlerList> list,
                                                 const engine::EventHandler<>& handler) {
    if (!list) throw engine::NullReferenceError();
    list->Remove(handler);
    return list;
}

void HandlerList::Raise(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args) {
    InvokeEach(sender, args);
}

} // namespace skarvel
