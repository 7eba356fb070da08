#pragma once
// The one dispatcher of trigger keys, under the persistent root. Keys wait while
// a listener is not ready, and while there is no listener at all, and go out in
// order at the first frame every listener is ready.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/collections/HashSet.h"
#include "engine/scene/MonoBehaviour.h"
#include "framework/events/TriggerEventArgs.h"
#include "framework/triggers/ITriggerListener.h"

namespace skarvel {

class TriggerDispatcher : public engine::MonoBehaviour {
public:
    /// The listeners, each held once, in the set's order.
    engine::HashSet<std::shared_ptr<ITriggerListener>> Listeners;
    /// Keys waiting for the listeners; absent until the first key waits.
    std::optional<std::vector<std::string>> Pending;

    static engine::Ref<TriggerDispatcher> Instance();
    static void set_Instance(const engine::Ref<TriggerDispatcher>& value);

    /// Hands the key to every listener now, or keeps it for later.
    void Dispatch(const std::string& key);
    /// False when the listener was already there.
    bool AddListener(const std::shared_ptr<ITriggerListener>& listener);
    bool RemoveListener(const std::shared_ptr<ITriggerListener>& listener);
    /// How many listeners are ready.
    int32_t AreListenersReady() const;
    void ResetListeners();
    bool IsAnyListenerBusy() const;
    /// Runs the action of the first listener that offers one.
    void EndFirstBusyListener();
    /// Delivers the waiting keys once every listener is ready.
    void FlushPending();
    void OnTriggerEvent(const engine::Box& sender, const std::shared_ptr<TriggerEventArgs>& args);

    void Awake() override;
    void Update() override { FlushPending(); }

private:
    bool AllReady() const;
    void Wait(const std::string& key);
    void Deliver(const std::string& key);
};

} // namespace skarvel
