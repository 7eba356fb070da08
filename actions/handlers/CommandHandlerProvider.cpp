/*
 * Finds the handler for a command text by its first word and makes that handler when it is first
 * needed. A lookup goes from the word to a slot in one map shared by all providers, and from the
 * slot to a type found by name through reflection, which is then remembered there. The handler
 * objects are kept per provider and keyed by type, so different words can lead to the same object.
 * The splitting and parsing helpers use none of this state.
 */
#include "actions/handlers/CommandHandlerProvider.h"

#include <array>

#include "actions/CommandWords.h"
#include "actors/commands/ICommandHandler.h"
#include "actors/components/ActorPart.h"
#include "actors/root/ActorRoot.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/Format.h"
#include "engine/lang/NumberParse.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"

namespace skarvel {
namespace {

namespace W = CommandWords;

// Types are named, not linked: a handler registered by a later library part joins the
// table without this file knowing its header.
const std::vector<CommandHandlerProvider::Entry> kTable{
    {W::Chance, "skarvel.ChanceHandler"},
    {W::Grounded, "skarvel.GroundCheckHandler"},
    {W::Airborne, "skarvel.GroundCheckHandler"},
    {W::TargetSide, "skarvel.TargetDirectionCheckHandler"},
    {W::Tagged, "skarvel.TagCheckHandler"},
    {W::Speed, "skarvel.SpeedCheckHandler"},
    {W::Surface, "skarvel.SurfaceCheckHandler"},
    {W::Wait, "skarvel.WaitHandler"},
    {W::Stall, "skarvel.WaitHandler"},
    {W::LockModeFree, "skarvel.LockCommand"},
    {W::LockModeLocked, "skarvel.LockCommand"},
    {W::LockModeRelease, "skarvel.LockCommand"},
    {W::Lock, "skarvel.LockCommand"},
    {W::SetState, "skarvel.SetStateHandler"},
    {W::Haptic, "skarvel.HapticImpactHandler"},
    {W::SendCode, "skarvel.MessageCodeHandler"},
    {W::Health, "skarvel.HealthChangeHandler"},
    {W::HitFlags, "skarvel.HealthFlagsHandler"},
    {W::RespondFirst, "skarvel.HealthFlagsHandler"},
    {W::RespondSecond, "skarvel.HealthFlagsHandler"},
    {W::SlotThrow, "skarvel.EnumCommandHandler"},
    {W::SlotForget, "skarvel.EnumCommandHandler"},
    {W::SlotTake, "skarvel.EnumCommandHandler"},
    {W::AtTarget, "skarvel.TargetCommandHandler"},
    // Sensing, joints and the world's glue commands.
    {W::Notice, "skarvel.NoticeTargetHandler"},
    {W::Unnotice, "skarvel.NoticeTargetHandler"},
    {W::LogMessage, "skarvel.LogMessageHandler"},
    {W::Break, "skarvel.LogMessageHandler"},
    {W::Joint, "skarvel.JointHandler"},
    {W::JointDisconnect, "skarvel.JointHandler"},
    {W::JointCheck, "skarvel.JointHandler"},
    {W::PlaySound, "skarvel.PlaySoundHandler"},
    {W::PublishEvent, "skarvel.PublishEventCommand"},
    {W::IgnoreCollision, "skarvel.IgnoreCollisionCommand"},
};

// Rewording a slot command without its prefix stops the build here, before it could select another
// mode at run time.
static_assert(std::string_view(W::SlotThrow).starts_with(W::Throw), "the throw mode is chosen by its prefix");
static_assert(std::string_view(W::SlotForget).starts_with(W::Forget), "the forget mode is chosen by its prefix");

// The cached lookup state of one word. A null type means that no lookup of the word has succeeded
// yet.
struct Slot {
    std::string_view typeName;
    // Resolved on the word's first lookup.
    const engine::TypeInfo* type = nullptr;
};

using WordMap = std::unordered_map<std::string_view, Slot, engine::OrdinalIgnoreCaseHash, engine::OrdinalIgnoreCaseEqual>;

// Built on the first call and not rebuilt, so that call must come after kTable is constructed.
// Keys and type names are views, so the texts behind the table must outlive the map.
WordMap& Words() {
    static WordMap words = [] {
        WordMap map;
        // emplace keeps the first row when a word occurs twice, also when the two differ only in
        // letter case.
        for (const auto& entry : kTable) map.emplace(entry.word, Slot{entry.typeName});
        return map;
    }();
    // Handed out as mutable because a lookup writes the resolved type back into its slot.
    return words;
}

// Finds the type by name and checks that it can serve as a command handler. Both failures throw
// before the slot is written, so the next lookup of the word tries again and can succeed if the
// type has been registered by then.
const engine::TypeInfo& Resolve(std::string_view word, Slot& slot) {
    const engine::TypeInfo* type = engine::TypeInfo::Find(slot.typeName);
    if (!type) throw engine::InvalidOperationError(engine::Format(W::TableTypeMissing, std::string(word), std::string(slot.typeName)));
    if (!type->IsAssignableTo(engine::TypeInfo::Of<ICommandHandler>()))
        throw engine::InvalidOperationError(engine::Format(W::TableTypeNoHandler, std::string(word), std::string(slot.typeName)));
    slot.type = type;
    return *type;
}

// Without a colon find gives npos and the whole text is the word; "a:b:c" gives "a". The result is
// a view into the caller's text and must not outlive it.
std::string_view WordOf(std::string_view text) { return text.substr(0, text.find(':')); }

} // namespace

// There is at least one part, even for an empty text, so callers may read part 0 without a check.
// "a::b" gives "a", "" and "b", and "a:" gives "a" and "".
std::vector<std::string> CommandHandlerProvider::SplitArguments(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t colon = text.find(':'); colon != std::string::npos; colon = text.find(':', start)) {
        parts.push_back(text.substr(start, colon - start));
        start = colon + 1;
    }
    // When the text ends in a colon, start equals its size; substr allows that and gives the empty
    // last part.
    parts.push_back(text.substr(start));
    return parts;
}

bool CommandHandlerProvider::TryParseNumber(std::string_view text, float& result) {
    return engine::TryParseSingle(text, result, engine::NumberStyles::Any);
}

bool CommandHandlerProvider::TryParseInteger(std::string_view text, int32_t& result) {
    return engine::TryParseInt32(text, result, engine::NumberStyles::Integer);
}

const std::vector<CommandHandlerProvider::Entry>& CommandHandlerProvider::Entries() { return kTable; }

const engine::TypeInfo* CommandHandlerProvider::FindType(std::string_view text) {
    const std::string_view word = WordOf(text);
    auto found = Words().find(word);
    if (found == Words().end()) return nullptr;
    // The slot is passed by reference, so a type resolved for one provider is found at once by the
    // others.
    return found->second.type ? found->second.type : &Resolve(word, found->second);
}

std::shared_ptr<ICommandHandler> CommandHandlerProvider::FindHandler(const std::string& text,
                                                                     const engine::Ref<ActorRoot>& actor) {
    const engine::TypeInfo* type = FindType(text);
    if (!type) return nullptr;
    // Keyed by type and not by word: the wait and stall words share one WaitHandler, which has to
    // read the word from the text to tell them apart.
    if (auto made = Handlers.find(type); made != Handlers.end()) return made->second;
    // Order and types must match the (actor, part) constructor that a handler type registers; the
    // part is an empty reference.
    const std::array<engine::Box, 2> arguments{engine::Box(actor), engine::Box(engine::Ref<ActorPart>())};
    const engine::Box box = type->CreateWithArguments(arguments);
    const std::shared_ptr<void> instance = type->InstancePointer(box, false);
    // The interface may lie at another address than the object itself, so the void pointer goes
    // through Upcast before it is cast.
    auto* raw = static_cast<ICommandHandler*>(type->Upcast(instance.get(), engine::TypeInfo::Of<ICommandHandler>()));
    // Shares ownership with instance while pointing at the interface, so the whole object lives as
    // long as the handler is held.
    std::shared_ptr<ICommandHandler> handler(instance, raw);
    // The constructor cannot fill the fields of the subclass it builds.
    actor->InjectModules(box);
    // Stored only after injection. If making or injecting throws, nothing is kept and the next
    // command starts afresh.
    Handlers.emplace(type, handler);
    return handler;
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::CommandHandlerProvider>("skarvel.CommandHandlerProvider")
        .Base<skarvel::ICommandProvider>()
        .Constructor<>();
}
