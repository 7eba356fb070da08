#pragma once
// The base of the plain string-command handlers. Begin starts a request and, when it
// has a live source part, cancels it when that part is disabled; End finishes it and
// drops that listener.

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "actors/commands/ICommandHandler.h"
#include "actors/components/ActorPart.h"
#include "actors/root/ActorRoot.h"

namespace engine {
class TypeInfo;
}

namespace skarvel {

class CommandHandler : public ICommandHandler, public std::enable_shared_from_this<CommandHandler> {
public:
    /// Makes a handler and injects the actor's modules into its marked fields, which a
    /// constructor cannot do for the fields of a subclass.
    template <class T, class... A>
    static std::shared_ptr<T> Make(A&&... args) {
        auto handler = std::make_shared<T>(std::forward<A>(args)...);
        handler->actor_->InjectModules(engine::Box(std::static_pointer_cast<T>(handler)));
        return handler;
    }

    /// Throws ArgumentNullError without an actor.
    CommandHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    engine::Ref<ActorRoot> Actor() const override { return actor_; }
    void set_Actor(const engine::Ref<ActorRoot>& value) override { actor_ = value; }
    engine::Ref<ActorPart> Part() const override { return part_; }
    void set_Part(const engine::Ref<ActorPart>& value) override { part_ = value; }
    bool IsActiveAndEnabled() const override { return true; }
    bool IsInitialized() const override { return isInitialized_; }
    void set_IsInitialized(bool value) { isInitialized_ = value; }
    void Initialize() override {}
    bool IsStarted() const override { return isStarted_; }
    void set_IsStarted(bool value) { isStarted_ = value; }
    void Start() override {}

    std::string Name() const override { return name_; }
    void set_Name(std::string value) { name_ = std::move(value); }
    int32_t Channels() const override { return channels_; }
    void set_Channels(int32_t value) { channels_ = value; }
    int32_t Priority() const override { return priority_; }
    void set_Priority(int32_t value) { priority_ = value; }
    /// The kind CreateRequest makes; null for a plain request made without a constructor search.
    const engine::TypeInfo* RequestType;

    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Interrupt(const std::shared_ptr<Request>& request) override;

    /// Every Execute calls this first.
    void Begin(const std::shared_ptr<Request>& request);
    virtual void Complete(const std::shared_ptr<Request>& request);
    void Cancel(const std::shared_ptr<Request>& request);
    virtual void End(const std::shared_ptr<Request>& request, bool succeeded);

    /// Whether a part listener of Begin is still attached for the request.
    bool IsTracked(const std::shared_ptr<Request>& request) const { return tracked_.contains(request); }
    std::string ToString() const;

private:
    engine::Ref<ActorRoot> actor_;
    engine::Ref<ActorPart> part_;
    bool isInitialized_ = false;
    bool isStarted_ = false;
    std::string name_;
    int32_t channels_ = 0;
    int32_t priority_ = 0;
    std::unordered_map<std::shared_ptr<Request>, ActorRoot::OwnerEvent::Handler> tracked_;
};

} // namespace skarvel
