/*
 * Checks a script's state, then hands its routine requests to the current runtime's scheduler,
 * which does the starting and stopping. A routine passed by value is first wrapped in shared
 * ownership, so both start overloads share one set of checks. Using a dead behaviour throws in
 * every overload.
 */
#include "engine/scene/MonoBehaviour.h"

#include "engine/console/Debug.h"
#include "engine/reflection/Registration.h"
#include "engine/runtime/Runtime.h"

namespace engine {

std::shared_ptr<Coroutine> MonoBehaviour::StartCoroutine(std::shared_ptr<IEnumerator> routine) {
    ThrowIfDead();
    if (!routine) throw ArgumentNullError("routine");
    GameObject* object = OwnerUnchecked();
    // An inactive object is logged and gives null, while a null routine throws. Whether this
    // behaviour itself is enabled plays no part.
    if (!object || !object->ActiveInHierarchyUnchecked()) {
        Debug::LogError("Coroutine couldn't be started because the the game object '" + name() + "' is inactive!",
                        Ref<Object>(this));
        return nullptr;
    }
    return Runtime::Require().Scheduler().Start(*this, std::move(routine));
}

std::shared_ptr<Coroutine> MonoBehaviour::StartCoroutine(Routine routine) {
    return StartCoroutine(std::make_shared<Routine>(std::move(routine)));
}

void MonoBehaviour::StopCoroutine(const std::shared_ptr<Coroutine>& routine) {
    ThrowIfDead();
    // A handle owned by another behaviour is silently ignored, so a script ends only its own
    // routines here.
    if (!routine || routine->owner().Get() != this) return;
    Runtime::Require().Scheduler().Stop(*routine);
}

void MonoBehaviour::StopCoroutine(const std::shared_ptr<IEnumerator>& routine) {
    ThrowIfDead();
    if (!routine) return;
    Runtime::Require().Scheduler().Stop(*this, routine.get());
}

void MonoBehaviour::StopAllCoroutines() {
    ThrowIfDead();
    Runtime::Require().Scheduler().StopAll(*this);
}

} // namespace engine

ENGINE_REGISTRATION {
    engine::Registration::Class<engine::MonoBehaviour>("engine.MonoBehaviour").Base<engine::Behaviour>();
}
