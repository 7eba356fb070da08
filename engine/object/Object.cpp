/*
 * Implements identity, naming, destruction and scene listing for engine objects. The static
 * helpers check their handles and choose the target, then leave the real work to Lifecycle or the
 * current Runtime. Destruction is either queued with the runtime against game time or carried out
 * at once.
 */
#include "engine/object/Object.h"

#include "engine/reflection/Registration.h"

#include <atomic>

#include "engine/console/Debug.h"
#include "engine/lang/Exceptions.h"
#include "engine/runtime/Runtime.h"
#include "engine/lang/Type.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

namespace {
// fetch_sub returns the old value, hence the extra -1: the first object gets -1, the next -2. Zero
// is skipped because Ref uses it to mean an empty handle.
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

std::string Object::TypeName() const { return Type::OfDynamic(*this).Name(); }

// Liveness is tested first because name() throws on a dead object, while text output should still
// work.
std::string Object::ToString() const {
    if (!IsAlive()) return "null";
    return name() + " (" + TypeName() + ")";
}

void Object::ThrowIfDead() const {
    if (!IsAlive())
        throw MissingReferenceError("The object of type '" + TypeName() +
                                    "' has been destroyed but you are still trying to access it.");
}

// An empty or already destroyed handle is ignored. A Transform goes straight to DestroyNow, so the
// refusal reaches the caller here and not when a delay runs out.
void Object::Destroy(const Ref<Object>& object, float t) {
    if (!object) return;
    Object* target = object.Get();
    if (dynamic_cast<Transform*>(target)) {
        Lifecycle::DestroyNow(*target);  // refused with the engine's error
        return;
    }
    auto& runtime = Runtime::Require();
    // A negative or NaN delay counts as zero. At game time 10, a delay of 2.5 schedules
    // destruction for 12.5.
    runtime.ScheduleDestroy(object, runtime.time().time + static_cast<double>(t > 0.0f ? t : 0.0f));
}

void Object::DestroyImmediate(const Ref<Object>& object) {
    if (!object) return;
    // The strong hold keeps the memory valid until DestroyNow returns, even if the last other
    // owner lets go during the call.
    auto hold = object.Lock();
    Lifecycle::DestroyNow(*hold);
}

// A component stands for its game object. Other kinds of object are silently ignored, and a game
// object with a parent stays where it is with only a warning.
void Object::DontDestroyOnLoad(const Ref<Object>& target) {
    if (!target) return;
    GameObject* object = dynamic_cast<GameObject*>(target.Get());
    if (!object)
        if (auto* component = dynamic_cast<Component*>(target.Get())) object = component->OwnerUnchecked();
    if (!object) return;
    if (object->TransformUnchecked().ParentUnchecked()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    Lifecycle::MoveRoot(*object, Runtime::Require().PersistentScene());
}

Ref<Object> Object::InstantiateObject(const Ref<Object>& original, const Placement& placement) {
    return Lifecycle::Instantiate(original, placement);
}

std::vector<Ref<Object>> Object::SceneObjects() {
    std::vector<Ref<Object>> objects;
    auto* runtime = Runtime::Current();
    if (!runtime) return objects;
    for (SceneData* scene : runtime->LoadedScenes())
        Lifecycle::ForEachObject(*scene, [&](GameObject& object) {
            // Returning here skips this object together with its components, so nothing on an
            // inactive object is listed. Otherwise the game object comes first, then its live
            // components.
            if (!object.ActiveInHierarchyUnchecked() || !object.IsAlive()) return;
            objects.emplace_back(&object);
            for (const auto& component : object.ComponentsUnchecked())
                if (component->IsAlive()) objects.emplace_back(component.get());
        });
    return objects;
}

} // namespace engine

ENGINE_REGISTRATION {
    using engine::Object;
    engine::Registration::Class<Object>("engine.Object").Property("name", &Object::name, &Object::set_name);
}
