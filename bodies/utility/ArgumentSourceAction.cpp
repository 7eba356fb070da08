/*
 * Turns the chosen mode into one boxed value and stores it in the request's results. Execute picks
 * the source, and the two helpers return an empty box when they have nothing to give. That empty
 * box is the sole sign of failure: it cancels the request, while anything else completes it.
 */
#include "bodies/utility/ArgumentSourceAction.h"

#include <vector>

#include "actions/CommandWords.h"
#include "actions/relays/CommandOnStart.h"
#include "actors/root/ActorRoot.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "framework/objects/GameObjectPool.h"

namespace skarvel {

using engine::Box;
using engine::Ref;

Box ArgumentSourceAction::Spawn() {
    if (!Prefab) return {};
    const auto position = Actor()->transform()->position();
    // The angles are used as they stand; the actor gives the position but its own rotation is not
    // added.
    const auto rotation = engine::Quaternion::Euler(Rotation.x, Rotation.y, Rotation.z);
    Ref<engine::GameObject> spawned;
    if (UsePool) {
        // With pooling on and no pool present there is no fallback to Instantiate: nothing is
        // spawned and the request is cancelled.
        if (const auto pool = GameObjectPool::Instance()) spawned = pool->GetAt(Prefab, position, rotation);
    } else {
        spawned = engine::Object::Instantiate(Prefab, position, rotation);
    }
    if (!spawned) return {};
    spawned->SendMessage(CommandWords::SpawnMessage, Box(Actor()->gameObject()),
                         engine::SendMessageOptions::DontRequireReceiver);
    // The command is attached only to spawned objects that are actors themselves; on others the
    // text is ignored.
    if (!InitialText.empty() && spawned->GetComponent<ActorRoot>())
        spawned->AddComponent<CommandOnStart>()->Command = InitialText;
    return Box(spawned);
}

Box ArgumentSourceAction::JointObject() {
    const auto joint = Actor()->GetComponent<engine::Joint>();
    // A joint may be anchored to the world and have no connected body, which counts as no value.
    if (!joint || !joint->connectedBody()) return {};
    return Box(joint->connectedBody()->gameObject());
}

void ArgumentSourceAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    Box value;
    switch (Mode) {
    case 0: value = Spawn(); break;
    case 1: value = Box(Number); break;
    case 2: value = Box(Vector); break;
    // Turns a world direction into the actor's space by rotation alone. For an actor turned 90
    // degrees about z, world (0, 1, 0) becomes (1, 0, 0).
    case 3: value = Box(Actor()->transform()->InverseTransformDirection(Vector)); break;
    case 4: value = JointObject(); break;
    default: break;
    }
    if (value.IsNull()) {
        Cancel(request);
        return;
    }
    // Filled before Complete, so the value is already in the request when it ends.
    request->ResultArgs = std::vector<Box>{value};
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<ArgumentSourceAction>("skarvel.ArgumentSourceAction")
        .Base<ActorAction>()
        .Field("Mode", &ArgumentSourceAction::Mode)
        .Field("Prefab", &ArgumentSourceAction::Prefab)
        .Field("UsePool", &ArgumentSourceAction::UsePool)
        .Field("Rotation", &ArgumentSourceAction::Rotation)
        .Field("InitialText", &ArgumentSourceAction::InitialText)
        .Field("Number", &ArgumentSourceAction::Number)
        .Field("Vector", &ArgumentSourceAction::Vector);
}
