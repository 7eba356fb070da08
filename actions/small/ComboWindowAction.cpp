/*
 * Handles three forms of one command: with no argument it picks the first or second move, and with
 * the arm or disarm word it only changes the stored state. Armed and ArmedTime carry that state
 * from one request to the next. Arming again restarts the window, and without Once the second move
 * stays available until the window closes.
 */
#include "actions/small/ComboWindowAction.h"

#include "actions/CommandWords.h"
#include "actors/root/ActorRoot.h"
#include "core/log/Log.h"
#include "core/text/StringUtil.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"

namespace skarvel {

std::shared_ptr<Request> ComboWindowAction::CreateRequest(const std::string& text,
                                                          const std::shared_ptr<IActorComponent>& source,
                                                          CommandArguments args) {
    auto request = ActorAction::CreateRequest(text, source, std::move(args));
    // The base class may return null, which is passed on untouched. An empty argument counts as
    // none and keeps the channels.
    if (const auto argument = GetCommandArgument(text); request && argument && !argument->empty()) request->set_Channels(0);
    return request;
}

void ComboWindowAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    const auto argument = GetCommandArgument(request->Text());
    if (!argument || argument->empty()) {
        // The end is excluded: armed at 10 with a window of 0.5, a command at 10.4 runs the second
        // move and one at 10.5 the first.
        const bool inWindow = Armed && engine::Time::time() < ArmedTime + Window;
        // Disarmed before the sub command is issued, so anything it triggers already sees the new
        // state.
        if (inWindow && Once) Armed = false;
        Actor()->RunSubCommand(inWindow ? SecondCommand : FirstCommand, request, request->Args());
    } else if (StringUtil::EqualsIgnoreCase(*argument, CommandWords::ComboArm)) {
        Armed = true;
        ArmedTime = engine::Time::time();
    } else if (StringUtil::EqualsIgnoreCase(*argument, CommandWords::ComboDisarm)) {
        Armed = false;
    } else {
        // An unknown word leaves the armed state as it was and fails the request.
        LOG_ERROR(engine::Ref<ComboWindowAction>(this), CommandWords::ComboArgumentUnknown, Name(), *argument);
        Cancel(request);
        return;
    }
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<ComboWindowAction>("skarvel.ComboWindowAction")
        .Base<ActorAction>()
        .Field("FirstCommand", &ComboWindowAction::FirstCommand)
        .Field("SecondCommand", &ComboWindowAction::SecondCommand)
        .Field("Once", &ComboWindowAction::Once)
        .Field("Window", &ComboWindowAction::Window)
        .Field("Armed", &ComboWindowAction::Armed)
        .Field("ArmedTime", &ComboWindowAction::ArmedTime);
}
