#include "tween/host/TweenHost.h"

#include "engine/reflection/Registration.h"

#include "engine/lang/StaticState.h"
#include "engine/scene/GameObject.h"
#include "tween/contracts/ITweenDriver.h"
#include "tween/contracts/ITweenScheduler.h"
#include "tween/group/TweenGroup.h"

namespace skarvel {

namespace {

constexpr const char* kHostName = "Tweens";
constexpr const char* kIsTweeningWithoutTarget = "IsTweening needs a target; the answer is false.";
constexpr const char* kKillWithoutTarget = "Kill needs a target; nothing was stopped.";
constexpr const char* kCompleteWithoutTarget = "Complete needs a target; nothing was completed.";
constexpr const char* kRewindWithoutTarget = "Rewind needs a target; nothing was rewound.";

struct Globals {
    std::shared_ptr<TweenSettings> root;
    std::shared_ptr<TweenPool> pool;
    engine::Ref<TweenHost> host;
};

Globals& TheGlobals() {
    static Globals globals;
    return globals;
}

// A play session starts with a fresh root, no pool and no host, so every session (and test) configures anew.
[[maybe_unused]] const bool resetRegistered = engine::StaticState::Register(
    "tween globals", [] { TheGlobals() = Globals{}; },
    [] {
        const Globals& globals = TheGlobals();
        return !globals.root && !globals.pool && globals.host.IsEmpty();
    });

} // namespace

const std::shared_ptr<TweenSettings>& TweenHost::Root() {
    auto& root = TheGlobals().root;
    if (!root) root = std::make_shared<TweenSettings>();
    return root;
}

const std::shared_ptr<TweenPool>& TweenHost::Pool() { return TheGlobals().pool; }

void TweenHost::set_Pool(std::shared_ptr<TweenPool> pool) { TheGlobals().pool = std::move(pool); }

engine::Ref<TweenHost> TweenHost::Host() {
    auto& host = TheGlobals().host;
    // Engine-null: a destroyed host is replaced.
    if (host) return host;
    auto object = engine::GameObject::Create(kHostName);
    object->set_hideFlags(engine::HideFlags::HideAndDontSave);
    engine::Object::DontDestroyOnLoad(object);
    host = object->AddComponent<TweenHost>();
    return host;
}

const std::shared_ptr<TweenGroup<engine::Box>>& TweenHost::DefaultGroup() {
    if (!defaultGroup_) {
        // Never from the pool, and never back to it (pool flags 2).
        defaultGroup_ = std::make_shared<TweenGroup<engine::Box>>();
        defaultGroup_->Init(engine::Box(), Root(), engine::Ref<ITweenHost>(this));
        defaultGroup_->SetPoolFlags(2);
    }
    return defaultGroup_;
}

void TweenHost::AddDriver(std::shared_ptr<ITweenDriver> driver) {
    ITween& settings = driver->Settings();
    settings.set_ActiveCount(settings.ActiveCount() + 1);
    drivers_.push_back(std::move(driver));
}

void TweenHost::StepAll(int32_t phase) {
    // By index: groups registered during the pass are stepped in the same pass.
    for (size_t i = 0; i < drivers_.size();) {
        ITweenDriver* driver = drivers_[i].get();
        if (driver->Scheduler().Step(phase)) {
            ++i;
            continue;
        }
        std::shared_ptr<ITweenDriver> released = std::move(drivers_[i]);
        drivers_.erase(drivers_.begin() + static_cast<std::ptrdiff_t>(i));
        ITween& settings = released->Settings();
        settings.set_ActiveCount(settings.ActiveCount() - 1);
    }
}

bool TweenHost::IsTweening(const engine::Box& target, const std::optional<std::string>& id) {
    if (IsAbsent(target)) {
        Root()->WriteLog(2, kIsTweeningWithoutTarget);
        return false;
    }
    for (size_t i = 0; i < drivers_.size(); ++i)
        if (drivers_[i]->IsTweening(target, id)) return true;
    return false;
}

void TweenHost::Kill(const engine::Box& target, const std::optional<std::string>& id) {
    Visit(Query::Kill, target, id);
}

void TweenHost::Complete(const engine::Box& target, const std::optional<std::string>& id) {
    Visit(Query::Complete, target, id);
}

void TweenHost::Rewind(const engine::Box& target, const std::optional<std::string>& id) {
    Visit(Query::Rewind, target, id);
}

void TweenHost::Visit(Query query, const engine::Box& target, const std::optional<std::string>& id) {
    if (IsAbsent(target)) {
        Root()->WriteLog(2, query == Query::Kill       ? kKillWithoutTarget
                            : query == Query::Complete ? kCompleteWithoutTarget
                                                       : kRewindWithoutTarget);
        return;
    }
    for (size_t i = 0; i < drivers_.size(); ++i) {
        ITweenDriver& driver = *drivers_[i];
        switch (query) {
        case Query::Kill: driver.Kill(target, id); break;
        case Query::Complete: driver.Complete(target, id); break;
        case Query::Rewind: driver.Rewind(target, id); break;
        }
    }
}

void TweenHost::Claim(ITweenItem& item) {
    for (size_t i = 0; i < drivers_.size(); ++i) drivers_[i]->Scheduler().ResolveConflicts(item);
}

void TweenHost::Update() { StepAll(TweenPhase::PerFrame); }
void TweenHost::FixedUpdate() { StepAll(TweenPhase::FixedStep); }
void TweenHost::LateUpdate() { StepAll(TweenPhase::Late); }

void TweenHost::OnDestroy() {
    // Nothing steps these groups any more: empty them, which breaks the group <-> tween cycles.
    std::vector<std::shared_ptr<ITweenDriver>> drivers = std::move(drivers_);
    drivers_.clear();
    for (auto& driver : drivers) driver->Scheduler().Reset();
    if (defaultGroup_) defaultGroup_->Reset();
}

} // namespace skarvel

RTTR_REGISTRATION {
    engine::Registration::Class<skarvel::TweenHost>("skarvel.TweenHost").Base<engine::Object>();
}
