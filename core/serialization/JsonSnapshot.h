#pragma once
// A list of items of differing concrete types (each a T or a subtype) kept in a form the
// engine's serializer stores: per item, its concrete type's full name and its fields as
// JSON. Before the owner is written the live items become the two string lists; after it
// is read they are rebuilt. A concrete snapshot class over one item type registers the two
// lists as stored fields. Type names come from data, so they resolve only to registered
// types, and a type that is not a T is refused before anything is created.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/console/Debug.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/lang/Box.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/StaticState.h"
#include "engine/serialization/ISerializationCallbackReceiver.h"
#include "engine/serialization/JsonUtility.h"

namespace skarvel {

template <class T>
class JsonSnapshot : public engine::ISerializationCallbackReceiver {
public:
    /// The live items; null entries are empty items.
    std::vector<std::shared_ptr<T>> Items;
    /// The JSON text of each item, by position ("" for an empty item).
    std::vector<std::string> jsonTexts;
    /// The full type name of each item's concrete type, by position ("" for an empty item).
    std::vector<std::string> typeNames;

    /// Rebuilds typeNames and jsonTexts from Items.
    void OnBeforeSerialize() override {
        jsonTexts.clear();
        typeNames.clear();
        for (const std::shared_ptr<T>& item : Items) {
            if (!item) {
                typeNames.emplace_back();
                jsonTexts.emplace_back();
                continue;
            }
            const engine::Box boxed(item);
            const engine::TypeInfo* type = engine::TypeInfo::OfInstance(boxed);
            typeNames.push_back(type ? type->FullName() : boxed.TypeOf().FullName());
            jsonTexts.push_back(engine::JsonUtility::ToJson(boxed));
        }
    }

    /// Rebuilds Items from typeNames and jsonTexts; an unknown type is read as a plain T (with a
    /// warning), a type that is not a T stops the rebuild with an invalid-cast error.
    void OnAfterDeserialize() override {
        Items.clear();
        const engine::TypeInfo& itemType = engine::TypeInfo::Of<T>();
        for (size_t i = 0; i < jsonTexts.size() && i < typeNames.size(); ++i) {
            const std::string& name = typeNames[i];
            if (name.empty()) {
                Items.emplace_back();
                continue;
            }
            const engine::TypeInfo* type = FindType(name);
            if (!type) {
                engine::Debug::LogWarning(engine::Box("Snapshot item type '" + name + "' not found; reading it as " +
                                                      itemType.FullName() + "."));
                type = &itemType;
            }
            if (!type->IsAssignableTo(itemType))
                throw engine::InvalidCastError("Snapshot item type '" + name + "' is not a " + itemType.FullName() + ".");
            Items.push_back(engine::JsonUtility::FromJson(jsonTexts[i], *type).template As<std::shared_ptr<T>>());
        }
    }

    /// The registered type of that full name, through the cache shared by all snapshots of T; null when none.
    static const engine::TypeInfo* FindType(std::string_view name) {
        auto& cache = Cache();
        if (cache) {
            auto found = cache->find(std::string(name));
            if (found != cache->end()) return found->second;
        }
        const engine::TypeInfo* type = name.empty() ? nullptr : engine::TypeInfo::Find(name);
        if (!type) return nullptr;  // misses are searched again next time
        if (!cache) cache = std::make_unique<TypeCache>();
        cache->emplace(std::string(name), type);
        return type;
    }

private:
    using TypeCache = std::unordered_map<std::string, const engine::TypeInfo*>;

    static std::unique_ptr<TypeCache>& Cache() {
        static std::unique_ptr<TypeCache> cache;
        static const bool registered = engine::StaticState::Register(
            std::string("JsonSnapshot<") + typeid(T).name() + ">", [] { Cache().reset(); }, [] { return !Cache(); });
        (void)registered;
        return cache;
    }
};

} // namespace skarvel
