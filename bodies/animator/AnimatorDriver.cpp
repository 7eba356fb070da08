/*
 * Mirrors an actor's motion and commands into animator parameters. Update sends the body's speed,
 * while OnCommandStarted hangs two lambdas on the request of a starting command, one to set a bool
 * parameter and one to clear it. Subscribe connects to the actor's event bus and is tried from
 * both OnEnable and Update, because the actor may not be initialized yet. A set events_ marks the
 * connection as made, and OnDisable undoes it.
 */
#include "bodies/animator/AnimatorDriver.h"

#include <typeindex>

#include "actors/commands/ICommandHandler.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/requests/Request.h"
#include "actors/root/ActorRoot.h"
#include "bodies/BodyTexts.h"
#include "engine/lang/Type.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::Ref;

namespace {

using CommandStartedHandler = engine::EventHandler<CommandStartedArgs>;

} // namespace

void AnimatorDriver::OnEnable() {
    // Replaces whatever the registered fields held, so an animator or body assigned beforehand
    // does not survive enabling.
    animator = GetComponent<engine::Animator>();
    body = GetComponent<engine::Rigidbody>();
    actor_ = GetComponent<ActorRoot>();
    Subscribe();
}

void AnimatorDriver::Subscribe() {
    // An actor enabled in the same frame sets itself up later; the first frame after catches up.
    if (events_ || !actor_ || !actor_->Initialized()) return;
    events_ = actor_->GetModule<ActorEventBus>();
    if (events_) Listen(true);
}

void AnimatorDriver::Listen(bool on) {
    events_->Listen<CommandStartedArgs>(ActorEvents::Name(ActorEvents::kCommandStarted),
                                        CommandStartedHandler::Bind<&AnimatorDriver::OnCommandStarted>(Ref<AnimatorDriver>(this)),
                                        on);
}

void AnimatorDriver::OnDisable() {
    if (actor_ && actor_->Initialized() && events_) Listen(false);
    // Subscribe returns at once while events_ is set, so without this reset the component would
    // not listen again after being re-enabled.
    events_.reset();
}

void AnimatorDriver::Update() {
    Subscribe();
    if (!animator || !body) return;
    // Damped over 0.1 s, so a sudden change of speed reaches the parameter gradually.
    animator->SetFloat(BodyTexts::SpeedParameter, body->velocity().magnitude(), kSpeedDampTime,
                       engine::Time::deltaTime());
}

std::optional<int32_t> AnimatorDriver::BoolParameter(const std::string& name) const {
    const int32_t hash = engine::Animator::StringToHash(name);
    for (const auto& parameter : animator->parameters()) {
        // The first parameter with a matching hash decides: a float of that name gives none, and
        // later entries are not tried.
        if (parameter.nameHash() != hash) continue;
        if (parameter.type != engine::AnimatorControllerParameterType::Bool) return std::nullopt;
        return hash;
    }
    return std::nullopt;
}

void AnimatorDriver::OnCommandStarted(const engine::Box&, const std::shared_ptr<CommandStartedArgs>& args) {
    if (!animator || !args || !args->Handler() || !args->Request()) return;
    const auto& handler = args->Handler();
    const std::string word = handler->Name();
    const int32_t wordHash = engine::Animator::StringToHash(word);
    bool wordNamesParameter = false;
    for (const auto& parameter : animator->parameters()) wordNamesParameter |= parameter.nameHash() == wordHash;
    // A word that names a parameter of another kind leaves the animator alone; only a word
    // that names none falls back to the handler's class.
    const auto hash = wordNamesParameter ? BoolParameter(word)
                                         : BoolParameter(engine::Type(std::type_index(typeid(*handler))).Name());
    if (!hash) return;
    // The lambdas run after this method has returned, so they carry their own reference and the
    // hash by value, and test the animator again because it may be gone by then.
    const Ref<AnimatorDriver> self(this);
    const int32_t id = *hash;
    args->Request()->Started.Add(Request::StartedEvent::Handler::FromLambda(
        self, [self, id](const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
            if (self->animator) self->animator->SetBool(id, true);
        }));
    args->Request()->Finished.Add(Request::FinishedEvent::Handler::FromLambda(
        self, [self, id](const engine::Box&, const std::shared_ptr<RequestFinishedArgs>&) {
            if (self->animator) self->animator->SetBool(id, false);
        }));
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<AnimatorDriver>("skarvel.AnimatorDriver")
        .Base<engine::MonoBehaviour>()
        .Field("animator", &AnimatorDriver::animator)
        .Field("body", &AnimatorDriver::body);
}
