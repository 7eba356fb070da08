#pragma once
// Routines started on a component with a name unique per owner (a second start is
// refused unless forced, and a forced one takes the name over), an optional
// condition that ends them, and inline running of what they yield:
//  - an enumerator (a nested routine, a wait routine) runs inside the same frame;
//  - a text, an IEnumerable<Box> or an IEnumerable<std::shared_ptr<IEnumerator>> is walked
//    element by element;
//  - Box::FromValue(std::function<void()>) is called, Box::FromValue(std::function<Box()>)
//    is called and its result handed on unchanged;
//  - anything else (null, wait objects, routine handles) goes to the engine.
// The registry holds each caller's routine weakly: an entry counts as running only
// while that routine object exists.

#include <functional>
#include <memory>
#include <string>

#include "engine/object/Ref.h"
#include "engine/routine/Coroutine.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class NamedCoroutine;

class NamedCoroutines {
public:
    NamedCoroutines() = delete;

    using Condition = std::function<bool()>;
    using Enumerator = std::shared_ptr<engine::IEnumerator>;

    /// Starts routine on owner.
    static std::shared_ptr<engine::Coroutine> Run(const engine::Ref<engine::MonoBehaviour>& owner, Enumerator routine);
    /// Starts routine on owner; it ends as soon as condition returns false.
    static std::shared_ptr<engine::Coroutine> Run(const engine::Ref<engine::MonoBehaviour>& owner, Enumerator routine,
                                                  Condition condition);
    /// Starts first and, once it is exhausted, second, as one routine.
    static std::shared_ptr<engine::Coroutine> Run(const engine::Ref<engine::MonoBehaviour>& owner, Enumerator first,
                                                  Enumerator second);
    /// The same, ending as soon as condition returns false.
    static std::shared_ptr<engine::Coroutine> Run(const engine::Ref<engine::MonoBehaviour>& owner, Enumerator first,
                                                  Enumerator second, Condition condition);
    /// Starts routine under name; null and nothing started when the name runs and force is false.
    static std::shared_ptr<engine::Coroutine> Run(const engine::Ref<engine::MonoBehaviour>& owner, Enumerator routine,
                                                  const std::string& name, bool force);
    /// The same with a condition.
    static std::shared_ptr<engine::Coroutine> Run(const engine::Ref<engine::MonoBehaviour>& owner, Enumerator routine,
                                                  Condition condition, const std::string& name, bool force);

    /// True while a routine registered under owner's name still exists; drops an entry whose routine is gone.
    static bool IsRunning(const engine::Ref<engine::Object>& owner, const std::string& name);
    /// Forgets the name; the routine running under it ends at its next step.
    static void Stop(const engine::Ref<engine::Object>& owner, const std::string& name);
    /// Whether key's entry refers to this very routine (the one the caller started).
    static bool IsCurrent(const std::string& key, const engine::IEnumerator* routine);
    /// Removes every entry whose routine no longer exists.
    static void PruneFinished();
    /// The registry key of owner's name: instance id, ':', name (':' never occurs in an id).
    static std::string MakeKey(const engine::Ref<engine::Object>& owner, const std::string& name);

    /// A routine that ends once condition is true, tested at every step, and otherwise yields value.
    static Enumerator WaitUntil(Condition condition, engine::Box value = {});
    /// A routine that ends once condition is false, and otherwise yields value.
    static Enumerator WaitWhile(Condition condition, engine::Box value = {});
    /// Its argument unchanged.
    static engine::Box Identity(engine::Box value) { return value; }

private:
    friend class NamedCoroutine;
    static std::shared_ptr<engine::Coroutine> Start(const engine::Ref<engine::MonoBehaviour>& owner,
                                                    Enumerator routine, Condition condition,
                                                    std::optional<std::string> key);
    // Registers routine under key (pruning first), replacing any entry.
    static void Register(const std::string& key, const std::shared_ptr<engine::IEnumerator>& routine);
    // Removes key's entry when it still refers to routine.
    static void Unregister(const std::string& key, const engine::IEnumerator* routine);
};

} // namespace skarvel
