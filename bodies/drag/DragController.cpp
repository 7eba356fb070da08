/*
 * Each Update reads the body's vertical speed while the actor is off the ground and switches
 * between a tweened, raised drag and the base drag. Falling records which of the two was chosen
 * last, so each change acts once. Landing arrives through the ground event instead, because Update
 * stops early while grounded.
 */
#include "bodies/drag/DragController.h"

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "bodies/BodyTexts.h"
#include "bodies/ConfigurationCheck.h"
#include "bodies/ground/GroundContactModule.h"
#include "engine/reflection/Registration.h"
#include "tween/host/Tweens.h"
#include "tween/property/PropertyRegistry.h"

namespace skarvel {

using engine::Ref;
using engine::Rigidbody;

void DragController::RegisterTweenProperties() {
    // The property is shared by all controllers, so later ones find it and leave it alone.
    if (!PropertyRegistry::Find<Rigidbody, float>(BodyTexts::DragProperty).IsNull()) return;
    PropertyRegistry::Register<Rigidbody, float>(
        BodyTexts::DragProperty, ValueGetter<Rigidbody, float>::FromFunction([](Rigidbody& b) { return b.drag(); }),
        ValueSetter<Rigidbody, float>::FromFunction([](Rigidbody& b, const float& x) { b.set_drag(x); }));
}

void DragController::Initialize() {
    ActorBehaviour::Initialize();
    RegisterTweenProperties();
    body_ = Actor() ? Actor()->GetComponent<Rigidbody>() : Ref<Rigidbody>();
    if (!ReportMissing(*this, "DragController", body_ ? nullptr : "a Rigidbody")) return;
    // Both the tween's target and the reset value derive from this reading, so it has to come
    // before any tween.
    BaseDrag = body_->drag();
}

void DragController::SetListening(bool on) {
    ActorBehaviour::SetListening(on);
    Events->Listen<SurfaceContactArgs>(
        ActorEvents::Name(ActorEvents::kGroundContactBegan),
        engine::EventHandler<SurfaceContactArgs>::Bind<&DragController::OnGroundEntered>(Ref<DragController>(this)), on);
}

void DragController::Update() {
    if (!IsStarted() || !body_ || !Ground || Ground->IsGrounded()) return;
    const float vy = body_->velocity().y;
    if (vy < 0.0f && !Falling)
        StartFallDrag();
    else if (vy >= 0.0f && Falling)
        ResetDrag();
}

// With a BaseDrag of 0.5 and a factor of 4 the drag tweens to 2. The target uses BaseDrag and not
// the current drag, so repeated falls do not add up.
void DragController::StartFallDrag() {
    if (!body_) return;
    Falling = true;
    if (auto tween = Tweens::To<float>(body_, std::string(BodyTexts::DragProperty), FallDragDuration,
                                       BaseDrag * FallDragFactor))
        tween->SetUpdateFlags(kUpdateFlags).SetDelay(FallDragDelay).SetConflictFlags(kConflictFlags);
}

// The tween is killed before the base value is written; one still running would overwrite it on a
// later step. Falling is cleared even without a body.
void DragController::ResetDrag() {
    Falling = false;
    if (!body_) return;
    Tweens::Kill(engine::Box(body_), std::string(BodyTexts::DragProperty));
    body_->set_drag(BaseDrag);
}

void DragController::OnGroundEntered(const engine::Box&, const std::shared_ptr<SurfaceContactArgs>&) { ResetDrag(); }

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<DragController>("skarvel.DragController")
        .Base<ActorBehaviour>()
        .Field("FallDragDelay", &DragController::FallDragDelay)
        .Field("FallDragDuration", &DragController::FallDragDuration)
        .Field("FallDragFactor", &DragController::FallDragFactor)
        .Field("BaseDrag", &DragController::BaseDrag)
        .Field("Falling", &DragController::Falling)
        .Field("Ground", &DragController::Ground, {.attributes = InjectAttribute::Mark()});
}
