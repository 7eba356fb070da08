/*
 * Starts a caller's routine on an engine component, wrapped in a NamedCoroutine that carries the
 * optional condition and key. The overloads of Run end in Start, which passes the key along
 * without writing the registry itself; Register does that. The registry is shared by all owners
 * and maps an owner id plus name to a weak reference to the caller's routine, not to the wrapper.
 * Who holds a name is therefore settled by comparing routine objects, and once an entry is
 * replaced or removed, IsCurrent turns false for the routine that held it.
 */
#include "core/routines/NamedCoroutines.h"

#include <vector>

#include "core/routines/ConditionWait.h"
#include "core/routines/NamedCoroutine.h"
#include "engine/collections/Dictionary.h"
#include "engine/lang/Enumerable.h"
#include "engine/lang/StaticState.h"

namespace skarvel {
namespace {

// Keyed on the caller's routine, so the routine itself can ask whether it still owns its name.
using Registry = engine::Dictionary<std::string, std::weak_ptr<engine::IEnumerator>>;

// Either pointer may be null, so registry is tested before use, and assigning an empty value drops
// every name at once.
struct NamedRoutineState {
    std::unique_ptr<Registry> registry;     // created on first named start
    std::unique_ptr<std::vector<std::string>> scratch;  // keys to prune
};

// A function-local static is built on the first call, so other static initializers can already use
// it.
NamedRoutineState& SharedNamedRoutines() {
    static NamedRoutineState state;
    return state;
}

[[maybe_unused]] const bool registryReset = engine::StaticState::Register(
    "named coroutines", [] { SharedNamedRoutines() = {}; },
    [] { return !SharedNamedRoutines().registry && !SharedNamedRoutines().scratch; });

} // namespace

std::shared_ptr<engine::Coroutine> NamedCoroutines::Start(const engine::Ref<engine::MonoBehaviour>& owner,
                                                          Enumerator routine, Condition condition,
                                                          std::optional<std::string> key) {
    if (owner.IsEmpty()) throw engine::NullReferenceError();
    return owner->StartCoroutine(
        std::make_shared<NamedCoroutine>(std::move(routine), std::move(condition), std::move(key)));
}

std::shared_ptr<engine::Coroutine> NamedCoroutines::Run(const engine::Ref<engine::MonoBehaviour>& owner,
                                                        Enumerator routine) {
    return Start(owner, std::move(routine), {}, std::nullopt);
}

std::shared_ptr<engine::Coroutine> NamedCoroutines::Run(const engine::Ref<engine::MonoBehaviour>& owner,
                                                        Enumerator routine, Condition condition) {
    return Start(owner, std::move(routine), std::move(condition), std::nullopt);
}

std::shared_ptr<engine::Coroutine> NamedCoroutines::Run(const engine::Ref<engine::MonoBehaviour>& owner,
                                                        Enumerator first, Enumerator second) {
    return Run(owner, std::move(first), std::move(second), Condition());
}

std::shared_ptr<engine::Coroutine> NamedCoroutines::Run(const engine::Ref<engine::MonoBehaviour>& owner,
                                                        Enumerator first, Enumerator second, Condition condition) {
    // The pair becomes a sequence whose own enumerator is the routine being started; its two items
    // are enumerators, which NamedCoroutine runs inline, one after the other.
    auto both = engine::AsEnumerable(std::vector<Enumerator>{std::move(first), std::move(second)});
    return Start(owner, both->GetEnumerator(), std::move(condition), std::nullopt);
}

std::shared_ptr<engine::Coroutine> NamedCoroutines::Run(const engine::Ref<engine::MonoBehaviour>& owner,
                                                        Enumerator routine, const std::string& name, bool force) {
    return Run(owner, std::move(routine), Condition(), name, force);
}

std::shared_ptr<engine::Coroutine> NamedCoroutines::Run(const engine::Ref<engine::MonoBehaviour>& owner,
                                                        Enumerator routine, Condition condition,
                                                        const std::string& name, bool force) {
    std::string key = MakeKey(owner, name);
    // The key is built before this test, so an empty owner throws even when force is set. A
    // refused start leaves the existing entry alone; a forced one does not remove it here, because
    // Register replaces whatever the key holds.
    if (!force && IsRunning(owner, name)) return nullptr;
    return Start(owner, std::move(routine), std::move(condition), std::move(key));
}

bool NamedCoroutines::IsRunning(const engine::Ref<engine::Object>& owner, const std::string& name) {
    auto& registry = SharedNamedRoutines().registry;
    if (!registry) return false;
    const std::string key = MakeKey(owner, name);
    std::weak_ptr<engine::IEnumerator> entry;
    if (!registry->TryGetValue(key, entry)) return false;
    // An entry expires when the last shared owner of the routine lets go, so a caller that keeps
    // its pointer keeps the name counted as running.
    if (!entry.expired()) return true;
    registry->Remove(key);
    return false;
}

void NamedCoroutines::Stop(const engine::Ref<engine::Object>& owner, const std::string& name) {
    auto& registry = SharedNamedRoutines().registry;
    const std::string key = MakeKey(owner, name);
    if (registry) registry->Remove(key);
}

bool NamedCoroutines::IsCurrent(const std::string& key, const engine::IEnumerator* routine) {
    auto& registry = SharedNamedRoutines().registry;
    if (!routine || !registry) return false;
    std::weak_ptr<engine::IEnumerator> entry;
    if (!registry->TryGetValue(key, entry)) return false;
    // Locking keeps the object alive during the comparison, so an expired entry cannot match a new
    // routine that reuses the old address.
    auto held = entry.lock();
    return held && held.get() == routine;
}

void NamedCoroutines::PruneFinished() {
    auto& state = SharedNamedRoutines();
    if (!state.registry) return;
    if (!state.scratch) state.scratch = std::make_unique<std::vector<std::string>>();
    // Keys are gathered first because removing entries would disturb the dictionary being
    // iterated; clear keeps the vector's storage for the next prune.
    for (const auto& entry : *state.registry)
        if (entry.Value.expired()) state.scratch->push_back(entry.Key);
    for (const auto& key : *state.scratch) state.registry->Remove(key);
    state.scratch->clear();
}

std::string NamedCoroutines::MakeKey(const engine::Ref<engine::Object>& owner, const std::string& name) {
    if (owner.IsEmpty()) throw engine::NullReferenceError();
    // Without the separator, owner 12 with "3x" and owner 123 with "x" would share a key.
    return std::to_string(owner.InstanceId()) + ':' + name;
}

NamedCoroutines::Enumerator NamedCoroutines::WaitUntil(Condition condition, engine::Box value) {
    return std::make_shared<ConditionWait>(std::move(condition), true, std::move(value));
}

NamedCoroutines::Enumerator NamedCoroutines::WaitWhile(Condition condition, engine::Box value) {
    return std::make_shared<ConditionWait>(std::move(condition), false, std::move(value));
}

void NamedCoroutines::Register(const std::string& key, const std::shared_ptr<engine::IEnumerator>& routine) {
    auto& registry = SharedNamedRoutines().registry;
    if (registry) PruneFinished();
    else registry = std::make_unique<Registry>();
    registry->Set(key, routine);
}

void NamedCoroutines::Unregister(const std::string& key, const engine::IEnumerator* routine) {
    // If A holds key 12:x and a forced start registers B under it, Unregister with A finds B there
    // and removes nothing, so a late finish cannot erase the successor.
    if (IsCurrent(key, routine)) SharedNamedRoutines().registry->Remove(key);
}

} // namespace skarvel
