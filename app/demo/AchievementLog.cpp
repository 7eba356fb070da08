/*
 * On start, gives the trigger dispatcher a listener that writes a log line for each key it
 * receives. The component keeps no reference to the listener.
 */
#include "app/demo/AchievementLog.h"

#include <memory>
#include <string>

#include "core/log/Log.h"
#include "engine/reflection/Registration.h"
#include "framework/triggers/ITriggerListener.h"
#include "framework/triggers/TriggerDispatcher.h"

namespace skarvel {

// Reports itself ready at all times and claims no action, which is why RunAction and ResetAll have
// nothing to do.
class AchievementLogListener final : public ITriggerListener {
public:
    bool IsReady() const override { return true; }
    void OnTrigger(const std::string& key) override { LOG_INFO(engine::Box(), "achievement unlocked: {0}", key); }
    bool HasAction() const override { return false; }
    void RunAction() override {}
    void ResetAll() override {}
};

void AchievementLog::Start() {
    // Without a dispatcher nothing is registered and no key is logged.
    if (auto dispatcher = TriggerDispatcher::Instance()) dispatcher->AddListener(std::make_shared<AchievementLogListener>());
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::AchievementLog>("skarvel.AchievementLog").Base<engine::Object>();
}
