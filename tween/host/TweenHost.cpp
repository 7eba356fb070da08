/*
 * Steps the registered groups in three frame phases and relays queries by target to their tweens.
 * A driver enters through AddDriver, which numbers it and tells the index, and leaves when a step
 * reports no more work or the host is destroyed. The queries and Claim share one pattern: an index
 * visit with a filter, a handler for listed tweens and a handler for drivers asked as a whole.
 * Root settings, pool and host sit in one static object that the session reset clears.
 */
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

// A function-local static is built on first call, so the reset registration below can run during
// static initialisation without depending on the order of other files.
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

// A listed tween matches a query when its property is id (any for null) and its target is target.
bool Matches(const ITweenItem& item, const engine::Box& target, const std::optional<std::string>& id) {
    return (!id || item.PropertyName() == *id) && item.TargetObject().Equals(target);
}

} // namespace

const std::shared_ptr<TweenSettings>& TweenHost::Root() {
    auto& root = TheGlobals().root;
    if (!root) root = std::make_shared<TweenSettings>();
    return root;
}

const std::shared_ptr<TweenPool>& TweenHost::Pool() { return TheGlobals().pool; }

// Passing null uninstalls the pool, after which Pool() returns null again.
void TweenHost::set_Pool(std::shared_ptr<TweenPool> pool) { TheGlobals().pool = std::move(pool); }

engine::Ref<TweenHost> TweenHost::Host() {
    // A reference to the global slot: the assignment at the end stores the new host, so later
    // calls return early.
    auto& host = TheGlobals().host;
    // Engine-null: a destroyed host is replaced.
    if (host) return host;
    auto object = engine::GameObject::Create(kHostName);
    object->set_hideFlags(engine::HideFlags::HideAndDontSave);
    // Keeps the object across scene loads; otherwise a scene change would destroy the host and
    // stop the stepping of its groups.
    engine::Object::DontDestroyOnLoad(object);
    host = object->AddComponent<TweenHost>();
    return host;
}

const std::shared_ptr<TweenGroup<engine::Box>>& TweenHost::DefaultGroup() {
    if (!defaultGroup_) {
        // Never from the pool, and never back to it (pool flags 2).
        defaultGroup_ = std::make_shared<TweenGroup<engine::Box>>();
        // The member is already set here, so a call back into DefaultGroup() during Init gets this
        // same group instead of building a second one.
        defaultGroup_->Init(engine::Box(), Root(), engine::Ref<ITweenHost>(this));
        defaultGroup_->SetPoolFlags(2);
    }
    return defaultGroup_;
}

void TweenHost::AddDriver(std::shared_ptr<ITweenDriver> driver) {
    ITween& settings = driver->Settings();
    // ActiveCount goes up by one per registration; StepAll takes it back when it releases the
    // driver.
    settings.set_ActiveCount(settings.ActiveCount() + 1);
    // Numbers only grow, so a smaller number means an older registration, which is what the index
    // orders groups by. The same number must be handed back to Unregistered.
    const uint64_t number = nextRegistration_++;
    // Must come before the push_back, which moves the driver pointer away.
    index_.Registered(*driver, number);
    drivers_.push_back(Registration{std::move(driver), number});
}

void TweenHost::StepAll(int32_t phase) {
    // By index: groups registered during the pass are stepped in the same pass.
    for (size_t i = 0; i < drivers_.size();) {
        // Points at the driver itself, not at the vector element, because a Step that registers
        // another group can reallocate drivers_.
        ITweenDriver* driver = drivers_[i].driver.get();
        if (driver->Scheduler().Step(phase)) {
            ++i;
            continue;
        }
        // Taking the registration out first keeps the driver alive until the index and its
        // settings are updated. The index i stays put, since erasing shifts the next driver into
        // its place: with A, B, C and B finished at 1, C moves to 1 and is stepped next.
        Registration released = std::move(drivers_[i]);
        drivers_.erase(drivers_.begin() + static_cast<std::ptrdiff_t>(i));
        index_.Unregistered(*released.driver, released.number);
        ITween& settings = released.driver->Settings();
        settings.set_ActiveCount(settings.ActiveCount() - 1);
    }
}

// The filter has already done the matching, so the first listed tween that passes ends the visit
// with true. Drivers that list nothing in the index answer for themselves.
bool TweenHost::IsTweening(const engine::Box& target, const std::optional<std::string>& id) {
    if (IsAbsent(target)) {
        Root()->WriteLog(2, kIsTweeningWithoutTarget);
        return false;
    }
    return index_.Visit(
        target.GetHashCode(), [&](const ITweenItem& item, const TweenTargetKey&) { return Matches(item, target, id); },
        [](ITweenItem&, ITweenItemControl&) { return true; },
        [&](ITweenDriver& driver) { return driver.IsTweening(target, id); });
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

// Both handlers return false, so the visit goes on to every match instead of stopping at the
// first. An action may remove or move tweens while the visit runs; the index then collects the
// remaining stops again.
void TweenHost::Visit(Query query, const engine::Box& target, const std::optional<std::string>& id) {
    if (IsAbsent(target)) {
        Root()->WriteLog(2, query == Query::Kill       ? kKillWithoutTarget
                            : query == Query::Complete ? kCompleteWithoutTarget
                                                       : kRewindWithoutTarget);
        return;
    }
    index_.Visit(
        target.GetHashCode(), [&](const ITweenItem& item, const TweenTargetKey&) { return Matches(item, target, id); },
        [&](ITweenItem& item, ITweenItemControl&) {
            switch (query) {
            case Query::Kill: item.Kill(); break;
            case Query::Complete: item.Complete(); break;
            case Query::Rewind: item.Rewind(); break;
            }
            return false;
        },
        [&](ITweenDriver& driver) {
            switch (query) {
            case Query::Kill: driver.Kill(target, id); break;
            case Query::Complete: driver.Complete(target, id); break;
            case Query::Rewind: driver.Rewind(target, id); break;
            }
            return false;
        });
}

// Entries are filed by hash alone, so different targets can share a chain and SameTarget has to
// confirm each one. The cheaper property comparison runs first. If the claiming tween is itself
// listed, it can pass this filter too, so ResolveConflict may be handed the very tween it
// controls.
void TweenHost::Claim(ITweenItem& item) {
    const TweenTargetKey key = item.TargetKey();
    const uint32_t property = item.PropertyId();
    index_.Visit(
        key.hash,
        [&](const ITweenItem& listed, const TweenTargetKey& listedKey) {
            return listed.PropertyId() == property && TweenIndex::SameTarget(listedKey, listed, key, item);
        },
        [&](ITweenItem&, ITweenItemControl& control) {
            control.ResolveConflict(item);
            return false;
        },
        [&](ITweenDriver& driver) {
            driver.Scheduler().ResolveConflicts(item);
            return false;
        });
}

// Drivers are offered all three phases, and the first Step that returns false, in whichever phase,
// releases the driver.
void TweenHost::Update() { StepAll(TweenPhase::PerFrame); }
void TweenHost::FixedUpdate() { StepAll(TweenPhase::FixedStep); }
void TweenHost::LateUpdate() { StepAll(TweenPhase::Late); }

void TweenHost::OnDestroy() {
    // Nothing steps these groups any more: empty them, which breaks the group <-> tween cycles.
    std::vector<Registration> drivers = std::move(drivers_);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly. The local vector
    // keeps the drivers alive while they are reset.
    drivers_.clear();
    for (auto& registration : drivers) {
        index_.Unregistered(*registration.driver, registration.number);
        registration.driver->Scheduler().Reset();
    }
    // The host owns this group through its own member, so it is reset whether or not it was
    // registered at this moment.
    if (defaultGroup_) defaultGroup_->Reset();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::TweenHost>("skarvel.TweenHost").Base<engine::Object>();
}
