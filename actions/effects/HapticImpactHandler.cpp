/*
 * Plays a single haptic impact for a command. CreateRequest settles the strength, so a request
 * made there already carries a value from 1 to 3, and Execute only shifts it to the plugin's
 * numbering. Nothing runs on afterwards: the request is completed in the same call.
 */
#include "actions/effects/HapticImpactHandler.h"

#include <algorithm>

#include "actions/CommandWords.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "actions/handlers/RequestKind.h"
#include "core/log/Log.h"
#include "engine/haptics/UnityTapticPlugin.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"

namespace skarvel {

HapticImpactHandler::HapticImpactHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : CommandHandler(actor, part) {
    set_Name(CommandWords::Haptic);
    RequestType = &engine::TypeInfo::Of<HapticImpactRequest>();
}

std::shared_ptr<Request> HapticImpactHandler::CreateRequest(const std::string& text,
                                                            const std::shared_ptr<IActorComponent>& source,
                                                            CommandArguments) {
    const auto parts = CommandHandlerProvider::SplitArguments(text);
    // This value stands when the text is the bare word without an argument.
    int32_t strength = kLightest;
    if (parts.size() > 2) return nullptr;
    if (parts.size() == 2) {
        if (!CommandHandlerProvider::TryParseInteger(parts[1], strength)) return nullptr;
        // An argument of 7 becomes 3 and the warning shows both numbers; Execute then passes 3 - 1
        // = 2 to the plugin. An argument of 0 becomes 1 and is passed as 0. Text that is not an
        // integer gives no request at all.
        const int32_t used = std::clamp(strength, kLightest, kHeaviest);
        if (used != strength) LOG_WARN(Actor(), CommandWords::HapticStrengthClamped, strength, used);
        strength = used;
    }
    return Request::Create(shared_from_this(), text, RequestType, Part(), source,
                           std::vector<engine::Box>{engine::Box(strength)});
}

// Where the plugin is not enabled nothing is played, yet the request still completes, so commands
// that depend on it carry on.
void HapticImpactHandler::Execute(const std::shared_ptr<Request>& request) {
    const int32_t strength = RequireKind<HapticImpactRequest>(*this, request).Strength;
    Begin(request);
    // The kit's styles count from 0.
    if (engine::UnityTapticPlugin::IsEnabled()) engine::UnityTapticPlugin::TriggerImpact(strength - kLightest);
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<HapticImpactRequest>("skarvel.HapticImpactRequest")
        .Base<Request>()
        .Field("Strength", &HapticImpactRequest::Strength)
        .Constructor<int32_t>();
    engine::Registration::Class<HapticImpactHandler>("skarvel.HapticImpactHandler")
        .Base<CommandHandler>()
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>();
}
