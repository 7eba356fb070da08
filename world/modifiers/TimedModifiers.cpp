/*
 * Keeps the list of active modifiers and folds their factors into two products. The list changes
 * through bus events for ground contact and attached objects, through public calls, and through
 * time, which OnUpdate watches. Each change ends in Recompute, which drops what has expired,
 * stores ProductA and passes the other product to SetFactorB, so listeners hear of it only when it
 * differs. FactorA stands apart: it is changed by SetFactorA and not by the modifiers.
 */
#include "world/modifiers/TimedModifiers.h"

#include <algorithm>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/root/ActorRoot.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "framework/tags/ObjectTags.h"
#include "world/modifiers/ModifierBaseValues.h"

namespace skarvel {

namespace {

using Modifier = TimedModifiers::Modifier;

// List order decides: an object with two matching tags gets the template that comes first. Null
// templates are skipped.
Modifier FirstTagged(const std::vector<Modifier>& templates, const engine::Ref<engine::GameObject>& other) {
    if (templates.empty() || !other) return nullptr;
    const auto& tags = ObjectTags::GetTagSet(other);
    for (const Modifier& modifier : templates)
        if (modifier && tags.Contains(modifier->Tag)) return modifier;
    return nullptr;
}

} // namespace

void TimedModifiers::OnCreated() {
    ActorModule::OnCreated();
    set_UpdateEnabled(true);
    FactorAChanged = Events->GetEvent<engine::EventArgs>(ActorEvents::Name(ActorEvents::kFactorAChanged));
    FactorBChanged = Events->GetEvent<engine::EventArgs>(ActorEvents::Name(ActorEvents::kFactorBChanged));
    // The handlers are bound to a weak pointer, so that listening on the bus need not keep the
    // module alive.
    const std::weak_ptr<TimedModifiers> self = std::static_pointer_cast<TimedModifiers>(shared_from_this());
    const auto surface = engine::EventHandler<SurfaceContactArgs>::Bind<&TimedModifiers::OnSurface>(self);
    Events->Listen(ActorEvents::Name(ActorEvents::kGroundContactBegan), surface, true);
    Events->Listen(ActorEvents::Name(ActorEvents::kGroundChanged), surface, true);
    Events->Listen(ActorEvents::Name(ActorEvents::kObjectAttached),
                   engine::EventHandler<AttachmentEventArgs>::Bind<&TimedModifiers::OnAttached>(self), true);
    Events->Listen(ActorEvents::Name(ActorEvents::kObjectReleased),
                   engine::EventHandler<AttachmentEventArgs>::Bind<&TimedModifiers::OnDetached>(self), true);
}

void TimedModifiers::OnStart() {
    ActorModule::OnStart();
    // A failed lookup keeps the reference that ModifierBaseValues may already have handed over.
    if (const auto found = Actor->GetUniqueComponent<ModifierBaseValues>()) BaseValues = found;
    Recompute();
}

void TimedModifiers::OnUpdate() {
    const float now = engine::Time::time();
    for (const Modifier& modifier : Active)
        if (modifier->ExpiryTime <= now) {
            // One call drops everything that has expired. The return must follow, because
            // Recompute erases from Active and so invalidates the loop's iterators.
            Recompute();
            return;
        }
}

void TimedModifiers::SetFactorA(float value) {
    // ModifierBaseValues writes on every update and relies on equal values staying silent. The
    // field is set before the event so that listeners read the new value.
    if (value == factorA_) return;
    factorA_ = value;
    if (FactorAChanged) FactorAChanged->Invoke(engine::Box(shared_from_this()), std::make_shared<engine::EventArgs>());
}

void TimedModifiers::SetFactorB(float value) {
    if (value == factorB_) return;
    factorB_ = value;
    if (FactorBChanged) FactorBChanged->Invoke(engine::Box(shared_from_this()), std::make_shared<engine::EventArgs>());
}

bool TimedModifiers::IsActive(const Modifier& modifier) const {
    return std::find(Active.begin(), Active.end(), modifier) != Active.end();
}

void TimedModifiers::Add(const Modifier& modifier) {
    // Active holds a modifier at most once, compared by pointer, so its factors are not multiplied
    // in twice.
    if (!modifier || IsActive(modifier)) return;
    Active.push_back(modifier);
    Recompute();
}

void TimedModifiers::Remove(const Modifier& modifier) {
    const auto found = std::find(Active.begin(), Active.end(), modifier);
    if (found == Active.end()) return;
    Active.erase(found);
    Recompute();
}

bool TimedModifiers::Contains(const Modifier& modifier) {
    Recompute();
    return IsActive(modifier);
}

// Move ExpiryTime first, then call: a modifier due at 10 and moved to 15 at time 8 stays in the
// list without a second entry.
void TimedModifiers::AddOrRefresh(const Modifier& modifier) {
    // Contains has already dropped what expired.
    if (!Contains(modifier)) Add(modifier);
}

Modifier TimedModifiers::ModifierFor(const engine::Ref<engine::GameObject>& other) const {
    return BaseValues ? FirstTagged(BaseValues->CarryModifiers, other) : nullptr;
}

Modifier TimedModifiers::SurfaceModifierFor(const engine::Ref<engine::GameObject>& other) const {
    return BaseValues ? FirstTagged(BaseValues->SurfaceModifiers, other) : nullptr;
}

void TimedModifiers::Recompute() {
    const float now = engine::Time::time();
    float a = 1.0f;
    float b = 1.0f;
    for (const Modifier& modifier : Active) {
        if (now >= modifier->ExpiryTime) {
            // Only collected here, since erasing from Active inside the loop would invalidate its
            // iterators.
            expired_.push_back(modifier);
        } else {
            // Modifiers with FactorA 2 and 0.5 and FactorB 1.5 and 2 give products of 1 and 3.
            // With none active both are 1.
            a *= modifier->FactorA;
            b *= modifier->FactorB;
        }
    }
    for (const Modifier& modifier : expired_) std::erase(Active, modifier);
    expired_.clear();
    productA_ = a;
    // Comes last because listeners may run inside this call; by then Active, expired_ and ProductA
    // are up to date.
    SetFactorB(b);
}

void TimedModifiers::OnSurface(const engine::Box&, const std::shared_ptr<SurfaceContactArgs>& args) {
    if (!BaseValues || BaseValues->SurfaceModifiers.empty() || !args) return;
    // At most one surface template stays active. A body without a matching tag selects null, and
    // the loop then removes whichever was active.
    const Modifier selected = SurfaceModifierFor(args->Body());
    bool changed = false;
    for (const Modifier& modifier : BaseValues->SurfaceModifiers) {
        if (!modifier) continue;
        const bool active = IsActive(modifier);
        if (modifier == selected && !active) {
            // Pushed directly and not through Add, so that a swap of surfaces is recomputed once
            // and no in-between FactorB is announced.
            Active.push_back(modifier);
            changed = true;
        } else if (modifier != selected && active) {
            std::erase(Active, modifier);
            changed = true;
        }
    }
    if (changed) Recompute();
}

void TimedModifiers::OnAttached(const engine::Box&, const std::shared_ptr<AttachmentEventArgs>& args) {
    if (!BaseValues || BaseValues->CarryModifiers.empty() || !args) return;
    if (const Modifier modifier = ModifierFor(args->Object())) Add(modifier);
}

void TimedModifiers::OnDetached(const engine::Box&, const std::shared_ptr<AttachmentEventArgs>& args) {
    if (Active.empty() || !args) return;
    // The template is looked up anew from the object's tags, so it is removed only if they still
    // select the one that was added.
    if (const Modifier modifier = ModifierFor(args->Object())) Remove(modifier);
}

} // namespace skarvel

// FactorA and FactorB are registered without a property setter; they change through methods that
// announce it. ProductA can be set directly, but the next Recompute overwrites it.
ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<TimedModifier>("skarvel.TimedModifier")
        .Field("Tag", &TimedModifier::Tag)
        .Field("FactorA", &TimedModifier::FactorA)
        .Field("FactorB", &TimedModifier::FactorB)
        .Field("ExpiryTime", &TimedModifier::ExpiryTime)
        .Constructor<>();
    engine::Registration::Class<TimedModifiers>("skarvel.TimedModifiers")
        .Base<ActorModule>()
        .Property("FactorA", &TimedModifiers::FactorA)
        .Property("FactorB", &TimedModifiers::FactorB)
        .Property("ProductA", &TimedModifiers::ProductA, &TimedModifiers::set_ProductA)
        .Method("SetFactorA", &TimedModifiers::SetFactorA)
        .Method("SetFactorB", &TimedModifiers::SetFactorB)
        .Method("Recompute", &TimedModifiers::Recompute)
        .Constructor<>();
}
