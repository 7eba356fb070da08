#pragma once
// Enumeration arguments of command texts: names, numbers or names joined by commas, as the
// registry's parser reads them. A text it rejects is logged on the actor.

#include <optional>
#include <string>

#include "actions/CommandWords.h"
#include "core/enums/EnumUtil.h"
#include "core/log/Log.h"
#include "engine/lang/EnumInfo.h"
#include "engine/lang/Exceptions.h"
#include "engine/reflection/TypeInfo.h"

namespace skarvel {

class ActorRoot;

/// The value of text, or none after logging error (with the text and the parser's message).
template <class E>
std::optional<E> ParseEnumArgument(const engine::Ref<ActorRoot>& actor, const std::string& text, bool ignoreCase,
                                   const char* error) {
    try {
        return engine::TypeInfo::Of<E>().EnumParse(text, ignoreCase).template As<E>();
    } catch (const engine::ArgumentError& rejected) {
        LOG_ERROR(actor, error, text, rejected.Message());
        return std::nullopt;
    }
}

/// ParseEnumArgument, refusing values that are no single member (numbers, combinations).
template <class E>
std::optional<E> ParseEnumMember(const engine::Ref<ActorRoot>& actor, const std::string& text, bool ignoreCase,
                                 const char* error) {
    const auto value = ParseEnumArgument<E>(actor, text, ignoreCase, error);
    if (!value) return std::nullopt;
    if (EnumUtil::IsDefined(*value)) return value;
    LOG_ERROR(actor, error, text, std::string());
    return std::nullopt;
}

} // namespace skarvel
