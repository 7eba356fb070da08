#pragma once
// One invocation of a text command on one actor. Its handler makes it and moves it
// through its states; anyone may watch it. A request never owns its handler or its
// source: those are held weakly, and the part it listens to holds it weakly too.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/requests/IRequestControl.h"
#include "actors/requests/RequestFinishedArgs.h"
#include "engine/lang/Box.h"
#include "engine/lang/EventArgs.h"
#include "engine/lang/MulticastDelegate.h"
#include "engine/object/Ref.h"

namespace engine {
class TypeInfo;
}

namespace skarvel {

class AnimationPlayback;
class ActorPart;
class IActorComponent;
class ICommandHandler;

/// The argument array of a command: absent, or any number of boxed values.
using CommandArguments = std::optional<std::vector<engine::Box>>;

class Request : public IRequestControl, public std::enable_shared_from_this<Request> {
public:
    using StartedEvent = engine::MulticastDelegate<void(const engine::Box&, const std::shared_ptr<engine::EventArgs>&)>;
    using FinishedEvent =
        engine::MulticastDelegate<void(const engine::Box&, const std::shared_ptr<RequestFinishedArgs>&)>;

    static constexpr int32_t New = 0;
    static constexpr int32_t Running = 1;
    static constexpr int32_t Interrupted = 2;
    static constexpr int32_t Succeeded = 3;
    static constexpr int32_t Failed = 4;

    Request() = default;
    /// Takes one object and keeps nothing of it; argument-carrying kinds build on it.
    explicit Request(const engine::Box&) {}
    ~Request() override = default;

    /// Makes a request of kind (a plain one when kind is null) for the handler; null, with a
    /// warning, when the kind cannot be made at all. No construction failure escapes.
    static std::shared_ptr<Request> Create(const std::shared_ptr<ICommandHandler>& handler, const std::string& text,
                                           const engine::TypeInfo* kind, const engine::Ref<ActorPart>& ownerPart,
                                           const std::shared_ptr<IActorComponent>& source, CommandArguments args);

    std::shared_ptr<ICommandHandler> Handler() const { return handler_.lock(); }
    void set_Handler(const std::shared_ptr<ICommandHandler>& value) { handler_ = value; }
    const std::string& Text() const { return text_; }
    void set_Text(std::string value) { text_ = std::move(value); }
    int32_t Priority() const { return priority_; }
    void set_Priority(int32_t value) { priority_ = value; }
    int32_t Channels() const { return channels_; }
    void set_Channels(int32_t value) { channels_ = value; }
    virtual int32_t State() const { return state_; }
    virtual void set_State(int32_t value) { state_ = value; }
    const CommandArguments& Args() const { return args_; }
    void set_Args(CommandArguments value) { args_ = std::move(value); }
    std::shared_ptr<IActorComponent> Source() const { return source_.lock(); }
    void set_Source(const std::shared_ptr<IActorComponent>& value) { source_ = value; }
    const engine::Ref<ActorPart>& SourcePart() const { return sourcePart_; }
    void set_SourcePart(const engine::Ref<ActorPart>& value) { sourcePart_ = value; }
    const std::vector<std::shared_ptr<Request>>& Children() const { return children_; }
    /// Playback and sound handles the executing action keeps here; the request never reads them.
    std::shared_ptr<AnimationPlayback> Playback;
    std::shared_ptr<AnimationPlayback> SecondPlayback;
    engine::Box Sound;
    /// Set by an action before completing; its end command then runs with these.
    CommandArguments ResultArgs;

    StartedEvent Started;
    FinishedEvent Finished;

    bool IsRunning() const { return State() == Running; }
    bool IsDone() const { return State() > Interrupted; }

    /// Appends a child, first dropping children that are done so a long-lived parent stays small.
    void AddChild(const std::shared_ptr<Request>& child);

    void Start() override;
    void MarkInterrupted() override;
    void Finish(bool succeeded) override;

private:
    void OnSourcePartDisabled(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
    /// The handler, which every state change needs.
    std::shared_ptr<ICommandHandler> RequireHandler() const;
    /// Whether the request listens to its source part itself: a live part and a channel-less handler.
    bool ListensToPart(const ICommandHandler& handler) const;

    std::weak_ptr<ICommandHandler> handler_;
    std::string text_;
    int32_t priority_ = 0;
    int32_t channels_ = 0;
    int32_t state_ = New;
    CommandArguments args_;
    std::weak_ptr<IActorComponent> source_;
    engine::Ref<ActorPart> sourcePart_;
    std::vector<std::shared_ptr<Request>> children_;
};

/// A component held by Ref as a shared handle that does not keep it alive beyond its owner.
template <class T>
std::shared_ptr<T> SharedHandle(const engine::Ref<T>& component) {
    T* raw = component.Get();
    return raw ? std::shared_ptr<T>(component.Lock(), raw) : nullptr;
}

} // namespace skarvel
