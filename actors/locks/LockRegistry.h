#pragma once
// Named locks of an actor: owners ask for a key to be locked or free, and the most
// recent standing request decides. A change between free and locked is announced
// on the actor's bus.

#include <optional>
#include <string>
#include <vector>

#include "actors/locks/LockChangedEventArgs.h"
#include "actors/locks/LockEntry.h"
#include "actors/modules/ActorModule.h"
#include "engine/collections/Dictionary.h"
#include "engine/collections/HashSet.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "framework/events/EventChannel.h"

namespace skarvel {

class LockRegistry : public ActorModule {
public:
    using Owner = std::optional<std::string>;

    LockRegistry();

    /// Keys whose deciding request says free (letter case ignored).
    engine::HashSet<std::string, engine::OrdinalIgnoreCaseHash, engine::OrdinalIgnoreCaseEqual> FreeKeys;
    /// Standing requests per key, oldest first (letter case ignored).
    engine::Dictionary<std::string, std::vector<LockEntry>, engine::OrdinalIgnoreCaseHash, engine::OrdinalIgnoreCaseEqual>
        Entries;
    /// Actor event 31.
    std::shared_ptr<EventChannel<LockChangedEventArgs>> Changed;

    void OnCreated() override;

    /// True for a key without requests, else whether its deciding request says free.
    bool IsFree(const std::string& key) const;
    /// Replaces the owner's request for the key with this one, which becomes the deciding one.
    void Request(const Owner& owner, const std::string& key, bool free, const engine::Box& data = {});
    /// Drops the owner's request for the key.
    void Release(const Owner& owner, const std::string& key);

private:
    void RemoveOwner(const Owner& owner, const std::string& key);
    void UpdateState(const std::string& key, bool wasFree);
    void Raise(const std::string& key, bool free, const engine::Box& data);
};

} // namespace skarvel
