/*
 * Keeps one process-wide table of component classes and reads, finds and copies their stored
 * fields through the boxed accessors each entry carries. Add stores an entry and indexes it by C++
 * type and by full name. An entry names its base by type index only, so the field walks ask Find
 * for the base at each step, and classes can be registered in any order. CopyFields builds on
 * AllFields and sends references through a RemapTable.
 */
#include "engine/content/ComponentType.h"

#include <deque>
#include <mutex>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "engine/scene/RemapTable.h"

namespace engine {

namespace {

struct Registry {
    std::recursive_mutex lock;
    std::deque<ComponentType> types;  // stable addresses
    std::unordered_map<std::type_index, ComponentType*> byType;
    std::unordered_map<std::string, ComponentType*> byFullName;
    ComponentTypes::Resolver resolver;
};

// Built on first use, so static initialisers of other files can register classes in any order. It
// is never deleted, so lookups during shutdown still find a live table.
Registry& Types() {
    static auto* registry = new Registry();
    return *registry;
}

std::string SimpleName(const std::string& fullName) {
    auto dot = fullName.rfind('.');
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

// Empty references pass through untouched, so the remap table is asked only about real objects.
Box Remapped(const Box& value, const RemapTable& remap) {
    auto reference = value.As<Ref<Object>>();
    return reference.IsEmpty() ? value : Box(remap.Map(reference));
}

} // namespace

std::string ComponentType::Name() const { return SimpleName(fullName); }

// The walk starts at the class itself, so a derived field hides a base field of the same name. A
// base that is not registered ends it.
const ComponentField* ComponentType::FindField(std::string_view name) const {
    for (const ComponentType* at = this; at;) {
        for (const auto& field : at->fields)
            if (field.name == name) return &field;
        at = at->base ? ComponentTypes::Find(*at->base) : nullptr;
    }
    return nullptr;
}

// Collects the chain from derived to base, then reads it backwards to put inherited fields first.
// The limit of 64 classes ends the walk even if bases form a loop. The pointers lead into the
// entries' field vectors, so adding fields or replacing a class invalidates them.
std::vector<const ComponentField*> ComponentType::AllFields() const {
    std::vector<const ComponentType*> chain;
    for (const ComponentType* at = this; at && chain.size() < 64;
         at = at->base ? ComponentTypes::Find(*at->base) : nullptr)
        chain.push_back(at);
    std::vector<const ComponentField*> all;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& field : (*it)->fields) all.push_back(&field);
    return all;
}

void ComponentType::CopyFields(const Component& from, Component& to, const RemapTable& remap) const {
    for (const ComponentField* field : AllFields()) {
        switch (field->kind) {
            case FieldKind::Value: field->set(to, field->get(from)); break;
            case FieldKind::Reference: field->set(to, Remapped(field->get(from), remap)); break;
            case FieldKind::ReferenceList: {
                auto values = field->getList(from);
                // Works on the list getList returned by value, so the source component keeps its
                // own references.
                for (auto& value : values) value = Remapped(value, remap);
                field->setList(to, values);
                break;
            }
        }
    }
}

ComponentType& ComponentTypes::Add(ComponentType type) {
    auto& registry = Types();
    std::lock_guard guard(registry.lock);
    Type::RegisterName(type.type, SimpleName(type.fullName), type.fullName);
    if (auto found = registry.byType.find(type.type); found != registry.byType.end()) {
        // The new description may carry another full name, so the old key goes first; otherwise
        // the old name would still find this entry. Assigning in place keeps the entry's address,
        // so pointers handed out earlier stay valid.
        registry.byFullName.erase(found->second->fullName);
        *found->second = std::move(type);
        registry.byFullName[found->second->fullName] = found->second;
        return *found->second;
    }
    ComponentType& stored = registry.types.emplace_back(std::move(type));
    registry.byType[stored.type] = &stored;
    registry.byFullName[stored.fullName] = &stored;
    return stored;
}

// Tries the full name, then a simple name, then the resolver. With "a.Mover" and "b.Mover"
// registered, "Mover" matches twice and gives null without asking the resolver.
const ComponentType* ComponentTypes::Find(std::string_view name) {
    auto& registry = Types();
    Resolver resolver;
    {
        std::lock_guard guard(registry.lock);
        if (auto found = registry.byFullName.find(std::string(name)); found != registry.byFullName.end())
            return found->second;
        const ComponentType* match = nullptr;
        int matches = 0;
        for (const auto& type : registry.types)
            if (type.Name() == name) {
                match = &type;
                ++matches;
            }
        if (matches == 1) return match;
        if (matches > 1) return nullptr;  // ambiguous: files must use the full name
        // Copied under the lock but called after its release, so the resolver's own work does not
        // hold up other threads.
        resolver = registry.resolver;
    }
    return resolver ? resolver(name) : nullptr;
}

const ComponentType* ComponentTypes::Find(std::type_index type) {
    auto& registry = Types();
    std::lock_guard guard(registry.lock);
    auto found = registry.byType.find(type);
    return found == registry.byType.end() ? nullptr : found->second;
}

void ComponentTypes::SetResolver(Resolver resolver) {
    auto& registry = Types();
    std::lock_guard guard(registry.lock);
    registry.resolver = std::move(resolver);
}

} // namespace engine
