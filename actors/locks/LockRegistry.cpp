/*
 * Keeps a list of requests per key and lets the newest one decide whether the key is free. Request
 * and Release both note the old state, edit the list and pass the old state to UpdateState, which
 * announces real changes only. If A asks for locked and then B for free, the key is free; when B
 * releases, A's entry decides again and the key is locked.
 */
#include "actors/locks/LockRegistry.h"

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"

namespace skarvel {

LockRegistry::LockRegistry()
    : FreeKeys(engine::OrdinalIgnoreCaseHash{}, engine::OrdinalIgnoreCaseEqual{}),
      Entries(engine::OrdinalIgnoreCaseHash{}, engine::OrdinalIgnoreCaseEqual{}) {}

void LockRegistry::OnCreated() {
    ActorModule::OnCreated();
    // Needs the Events pointer that Attach sets, so Attach must come first.
    Changed = Events->GetEvent<LockChangedEventArgs>(ActorEvents::Name(ActorEvents::kLockChanged));
}

bool LockRegistry::IsFree(const std::string& key) const {
    if (!Entries.ContainsKey(key)) return true;
    return FreeKeys.Contains(key);
}

void LockRegistry::Request(const Owner& owner, const std::string& key, bool free, const engine::Box& data) {
    // Read before the list is edited; afterwards the old state could no longer be told.
    const bool wasFree = IsFree(key);
    if (!Entries.ContainsKey(key)) Entries.Add(key, {});
    // Removing first keeps one entry per owner and moves a repeated request to the end, where it
    // decides. Two missing owners compare equal, so they replace each other.
    RemoveOwner(owner, key);
    Entries.Get(key).push_back(LockEntry{owner, free, data});
    UpdateState(key, wasFree);
}

void LockRegistry::Release(const Owner& owner, const std::string& key) {
    const bool wasFree = IsFree(key);
    RemoveOwner(owner, key);
    UpdateState(key, wasFree);
}

void LockRegistry::RemoveOwner(const Owner& owner, const std::string& key) {
    if (!Entries.ContainsKey(key)) return;
    auto& list = Entries.Get(key);
    // Runs backwards so that erasing an entry does not shift those still to be checked.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].Owner == owner) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

void LockRegistry::UpdateState(const std::string& key, bool wasFree) {
    if (Entries.ContainsKey(key) && !Entries.Get(key).empty()) {
        const LockEntry last = Entries.Get(key).back();
        if (last.Free) {
            FreeKeys.Add(key);
            if (!wasFree) Raise(key, true, last.Data);
        } else {
            FreeKeys.Remove(key);
            if (wasFree) Raise(key, false, last.Data);
        }
        return;
    }
    // No requests are left, so the key goes back to its default, free, and is announced with null
    // data only if it was locked.
    Entries.Remove(key);
    FreeKeys.Remove(key);
    if (!wasFree) Raise(key, true, {});
}

void LockRegistry::Raise(const std::string& key, bool free, const engine::Box& data) {
    // Before OnCreated there is no channel, so the state changes without an announcement.
    if (Changed) Changed->Invoke(engine::Box(std::static_pointer_cast<LockRegistry>(shared_from_this())),
                                 std::make_shared<LockChangedEventArgs>(key, free, data));
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<LockChangedEventArgs>("skarvel.LockChangedEventArgs")
        .Base<engine::EventArgs>()
        .Field("Key", &LockChangedEventArgs::Key)
        .Field("Free", &LockChangedEventArgs::Free)
        .Field("Data", &LockChangedEventArgs::Data)
        .Constructor<>()
        .Constructor<std::string, bool, engine::Box>();
    EventChannel<LockChangedEventArgs>::Register("skarvel.LockChangedEventArgs");
    engine::Registration::Struct<LockEntry>("skarvel.LockEntry")
        .Field("Owner", &LockEntry::Owner)
        .Field("Free", &LockEntry::Free)
        .Field("Data", &LockEntry::Data);
    engine::Registration::Class<LockRegistry>("skarvel.LockRegistry")
        .Base<ActorModule>()
        .Method("IsFree", &LockRegistry::IsFree)
        .Method("Request", &LockRegistry::Request)
        .Method("Release", &LockRegistry::Release)
        .Constructor<>();
}
