/*
 * Calls registered methods and constructors with boxed arguments and scores how well arguments fit
 * them. Both classes hand the work to the callables in their definition, which index the span by
 * parameter, so the argument count is settled first: Invoke throws on a mismatch, while Match
 * reports 0.
 */
#include "engine/reflection/MethodInfo.h"

#include "engine/reflection/TypeInfo.h"
#include "engine/lang/Exceptions.h"

namespace engine {

namespace {

void CheckCount(const MethodDefinition& def, std::span<const Box> arguments) {
    if (arguments.size() != def.parameterTypes.size())
        throw ArgumentError("Parameter count mismatch: '" + def.name + "' takes " +
                            std::to_string(def.parameterTypes.size()) + " arguments, not " +
                            std::to_string(arguments.size()) + ".");
}

int MatchOf(const MethodDefinition& def, std::span<const Box> arguments) {
    // A fit starts at 1, so an empty span scores 1 for a parameterless method, not 0.
    return arguments.size() == def.parameterTypes.size() ? def.match(arguments) : 0;
}

} // namespace

MethodInfo::MethodInfo(const TypeInfo& declaringType, MethodDefinition definition)
    : declaringType_(&declaringType), def_(std::move(definition)) {}

Box MethodInfo::Invoke(const Box& instance, std::span<const Box> arguments) const {
    CheckCount(def_, arguments);
    if (def_.isStatic) return def_.invoke(nullptr, arguments);
    // Holding the shared_ptr keeps the object alive through the call. For a struct it holds a
    // copy, so changes the method makes do not reach the box.
    std::shared_ptr<void> target = declaringType_->InstancePointer(instance, false);
    return def_.invoke(target.get(), arguments);
}

int MethodInfo::Match(std::span<const Box> arguments) const { return MatchOf(def_, arguments); }

ConstructorInfo::ConstructorInfo(const TypeInfo& declaringType, MethodDefinition definition)
    : declaringType_(&declaringType), def_(std::move(definition)) {}

Box ConstructorInfo::Invoke(std::span<const Box> arguments) const {
    CheckCount(def_, arguments);
    return def_.invoke(nullptr, arguments);
}

int ConstructorInfo::Match(std::span<const Box> arguments) const { return MatchOf(def_, arguments); }

} // namespace engine
