#pragma once
// A check every library folder's tests run over the type registry: for each component
// class registered from that folder's sources, a fresh component whose stored fields
// were all changed from their defaults survives Instantiate with every stored field
// equal, and a scene file creates it by its full name. Types are picked by the source
// file of their registration ("core/..."), so a new folder passes its own name.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lang/Box.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"

namespace engine::testing {

/// Whether a reference of one component stands for a reference of the other (its copy, say).
using SameReference = std::function<bool(const Box& a, const Box& b)>;

/// The creatable component classes registered in sources under folder ("core", "tween", "framework").
std::vector<const TypeInfo*> RegisteredComponents(std::string_view folder);

/// The stored members (nested ones as "field.member", "list[2]") whose values differ between two
/// components of the class; empty when all are equal.
std::vector<std::string> StoredFieldDifferences(const TypeInfo& type, const Component& a, const Component& b,
                                                const SameReference& sameReference);

/// Gives every stored field of the component a value unlike its default: numbers and flags change, texts
/// grow, lists gain an element, references point at the component's own object (where they can); stored
/// properties of flags and numbers change through their setters.
void ChangeStoredFields(const TypeInfo& type, Component& component);

/// Runs both checks for every component class of the folder, as test failures; at least one class must exist.
void ExpectRegistryWalkPasses(Runtime& runtime, std::string_view folder);

/// For a folder without components: every type registered from its sources is found by its full
/// name, and each class with a parameterless constructor creates an instance of its own type; at
/// least one type must exist.
void ExpectRegisteredTypesPass(std::string_view folder);

} // namespace engine::testing
