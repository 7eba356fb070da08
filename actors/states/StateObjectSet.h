#pragma once
// The objects the actor's states switch, one per entry key: a part in the scene is used
// itself, a part given as a prefab is copied once under a holder of the actor and shared
// by every state naming its key. Also the set of parts registered with the actor, whose
// actions answer commands.

#include <memory>
#include <string>

#include "actors/modules/ActorModule.h"
#include "engine/collections/Dictionary.h"
#include "engine/collections/HashSet.h"
#include "engine/object/Ref.h"
#include "engine/scene/Transform.h"

namespace skarvel {

class ActorPart;
class CommandRunner;

class StateObjectSet : public ActorModule {
public:
    /// The name of the holder object of the copies.
    static constexpr const char* kHolderName = "States";
    /// A copy whose part name differs from its key is named part + opening + key + closing.
    static constexpr const char* kOpening = " [";
    static constexpr const char* kClosing = "]";

    engine::HashSet<engine::Ref<ActorPart>> Parts;
    /// The object of each entry key, keys compared exactly.
    engine::Dictionary<std::string, engine::Ref<ActorPart>> Instances;
    engine::Ref<engine::Transform> Holder;
    /// Injected.
    std::shared_ptr<CommandRunner> Runner;

    /// Makes the part a command provider; a second registration only warns.
    void RegisterPart(const engine::Ref<ActorPart>& part);
    void UnregisterPart(const engine::Ref<ActorPart>& part);
    bool IsRegistered(const engine::Ref<ActorPart>& part) const { return Parts.Contains(part); }

    /// Whether the key's object exists and is active in the hierarchy.
    bool IsActive(const std::string& key) const;
    /// The key's object, copying a prefab part on first need; its active flag is left as it is.
    engine::Ref<ActorPart> GetOrCreate(const std::string& key, const engine::Ref<ActorPart>& part);
    /// The key's object, switched on.
    engine::Ref<ActorPart> Activate(const std::string& key, const engine::Ref<ActorPart>& part);
    /// Switches the key's object off.
    void Deactivate(const std::string& key);

private:
    const engine::Ref<engine::Transform>& EnsureHolder();
};

} // namespace skarvel
