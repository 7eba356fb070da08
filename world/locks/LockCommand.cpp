/*
 * Parses lock text into a LockRequest and later carries that request out against the actor's
 * LockRegistry. CreateRequest turns the mode word into a LockMode and stores it as an integer
 * beside the key; Execute casts it back and requests or releases the key under the command's own
 * name.
 */
#include "world/locks/LockCommand.h"

#include <vector>

#include "actions/handlers/CommandHandlerProvider.h"
#include "actors/locks/LockRegistry.h"
#include "engine/lang/EnumInfo.h"
#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

LockCommand::LockCommand(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : CommandHandler(actor, part) {
    set_Name(kWord);
    RequestType = &engine::TypeInfo::Of<LockRequest>();
}

std::shared_ptr<Request> LockCommand::CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                                    CommandArguments args) {
    const std::vector<std::string> parts = CommandHandlerProvider::SplitArguments(text);
    if (parts.size() != 2 && parts.size() != 3) return nullptr;
    // The key is the last part and the mode stands just before it: a:b gives mode a and key b,
    // x:a:b gives the same. The leading word of three is not compared with anything here.
    const std::string& modeName = parts.size() == 2 ? parts[0] : parts[1];
    const auto modes = engine::EnumInfo::Of<LockMode>();
    const auto mode = modes ? modes->ValueOf(modeName, true) : std::nullopt;
    if (!mode) return nullptr;
    auto request = std::make_shared<LockRequest>(parts.back(), static_cast<int32_t>(*mode));
    // Needs the command to be owned by a shared_ptr already.
    request->set_Handler(shared_from_this());
    request->set_Text(text);
    request->set_Priority(Priority());
    request->set_Channels(Channels());
    request->set_Args(std::move(args));
    request->set_Source(source);
    // The command's own part wins, then the source's; with neither, the request gets an empty
    // reference.
    request->set_SourcePart(Part() ? Part() : source ? source->Part() : engine::Ref<ActorPart>());
    return request;
}

void LockCommand::Execute(const std::shared_ptr<Request>& request) {
    auto* lock = dynamic_cast<LockRequest*>(request.get());
    // Thrown before Begin, so a request of another type is neither begun nor completed.
    if (!lock) throw engine::InvalidCastError("A lock command runs only lock requests.");
    Begin(request);
    const auto locks = Actor()->GetModule<LockRegistry>();
    const std::string owner = Name();
    switch (static_cast<LockMode>(lock->Mode())) {
    case LockMode::Free: locks->Request(owner, lock->Key(), true); break;
    case LockMode::Locked: locks->Request(owner, lock->Key(), false); break;
    // Besides Release, any other integer given to set_Mode, such as 7, ends up here.
    default: locks->Release(owner, lock->Key()); break;
    }
    Complete(request);
}

} // namespace skarvel

// The names given to the enum members are the mode words that CreateRequest looks up, so changing
// one changes the command text.
ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Enum<LockMode>("skarvel.LockMode",
                                         {{LockMode::Free, CommandWords::LockModeFree},
                                          {LockMode::Locked, CommandWords::LockModeLocked},
                                          {LockMode::Release, CommandWords::LockModeRelease}});
    engine::Registration::Class<LockCommand>("skarvel.LockCommand")
        .Base<CommandHandler>()
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>();
    engine::Registration::Class<LockRequest>("skarvel.LockRequest")
        .Base<Request>()
        .Property("Key", &LockRequest::Key, &LockRequest::set_Key)
        .Property("Mode", &LockRequest::Mode, &LockRequest::set_Mode)
        .Constructor<>()
        .Constructor<std::string, int32_t>();
}
