/*
 * Turns a scene description into detached objects in two passes. The first creates the whole tree,
 * attaches the components and records which object each id and description became; the second
 * fills in component fields and resolves references through those records. Two passes are needed
 * because a field may name an object that is created later. The records live in one Builder per
 * call, so ids of separate builds do not mix.
 */
#include "engine/content/SceneBuilder.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/content/Assets.h"
#include "engine/content/ComponentTypes.h"
#include "engine/content/SceneFileError.h"
#include "engine/content/SceneFileReader.h"
#include "engine/content/StoredFieldReader.h"
#include "engine/reflection/StoredValue.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/serialization/ISerializationCallbackReceiver.h"

namespace engine {

namespace {

using Key = std::pair<int32_t, int64_t>;

// Links a description to what was built from it for the second pass. The pointers do not own
// anything: the roots in Run keep the objects alive, the caller keeps the descriptions.
struct Built {
    const ObjectDescription* description;
    GameObject* object;
    std::vector<std::pair<const ComponentDescription*, Component*>> components;
};

class Builder {
public:
    std::vector<std::shared_ptr<GameObject>> Run(const SceneDescription& description) {
        std::vector<std::shared_ptr<GameObject>> roots;
        roots_ = &description.roots;
        for (const auto& root : description.roots) roots.push_back(Create(root));
        // Entries are in creation order, so a parent's components get their fields before those of
        // its children.
        for (const auto& built : built_)
            for (const auto& [component, instance] : built.components) SetFields(*built.description, *component, *instance);
        return roots;
    }

private:
    std::shared_ptr<GameObject> Create(const ObjectDescription& description) {
        auto object = Lifecycle::NewObject(description.name, ComponentInfo::Of<Transform>());
        object->set_tag(description.tag);
        object->set_layer(description.layer);
        object->SetActive(description.active);
        Transform& transform = object->TransformUnchecked();
        transform.set_localPosition(description.localPosition);
        transform.set_localRotation(description.localRotation);
        transform.set_localScale(description.localScale);
        Remember({description.scope, description.id}, *object);
        for (const auto& alias : description.aliases) Remember(alias, *object);
        // Keyed by the description's address, since a path inside a prefab instance leads to a
        // description and not to an id. The description tree must therefore stay in place during
        // Run.
        built_objects_[&description] = object.get();

        Built built{&description, object.get(), {}};
        for (const auto& component : description.components) {
            const ComponentInfo* info = component.info;
            if (!info || !info->create)
                throw SceneFileError(description.file, description.path, "type",
                                     "component class " + component.type->FullName() + " cannot be created");
            auto instance = info->create();
            // Taken before the move into Attach, which leaves instance empty.
            Component* raw = instance.get();
            if (Lifecycle::Attach(*object, std::move(instance), *info).IsEmpty())
                throw SceneFileError(description.file, description.path, "type",
                                     "component " + component.type->FullName() + " cannot be added");
            // Only a value that was given is applied, and a component that is not a Behaviour
            // ignores it.
            if (component.enabled)
                if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) behaviour->set_enabled(*component.enabled);
            Remember({description.scope, component.id}, *raw);
            built.components.emplace_back(&component, raw);
        }
        built_.push_back(std::move(built));
        // The child comes back with its own subtree complete before it is hung under this object.
        for (const auto& child : description.children) Lifecycle::AddDetachedChild(*object, Create(child));
        return object;
    }

    void Remember(const Key& key, Object& object) {
        // Id 0 stands for a null reference and is not recorded. The scope keeps equal ids of
        // different file instances apart: (1, 5) and (2, 5) are separate keys.
        if (key.second != 0) objects_[key] = &object;
    }

    void SetFields(const ObjectDescription& owner, const ComponentDescription& component, Component& instance) {
        for (const auto& field : component.fields) {
            try {
                StoredFieldReader::Read(*field.field, ComponentTypes::InstanceOf(*field.field, instance), *field.value,
                                        [&](const nlohmann::json& value, const ValueShape& reference) {
                                            return Resolve(reference, SceneFileReader::ReadReference(value, field.scope));
                                        });
            } catch (const SceneFileError&) {
                // This error already carries its own file, path and key, which wrapping it here
                // would bury under the outer field.
                throw;
            } catch (const AssetCycleError& error) {
                throw SceneFileError(field.file, owner.path, field.field->Name(), CycleThrough(error.chain(), field.file));
            } catch (const std::exception& error) {
                throw SceneFileError(field.file, owner.path, field.field->Name(), error.what());
            }
        }
        // Runs after this component's fields are set, even if it has none. Components later in the
        // order still lack theirs, so the callback cannot count on the fields of objects it refers
        // to.
        const Box self{Ref<Object>(&instance)};
        if (auto* receiver = SerializationReceiver(*component.type, component.type->InstancePointer(self, false).get()))
            receiver->OnAfterDeserialize();
    }

    // The cycle's reason with the file holding the reference, when that is a prefab placed
    // inside the asset being built rather than the asset itself.
    static std::string CycleThrough(std::vector<std::string> chain, const std::string& file) {
        // The file goes in just before the last entry, the one that closes the cycle: chain a, b,
        // a with file c becomes a, b, c, a. If the entry before the last is already that file, the
        // chain stays as it is.
        if (chain.size() >= 2 && chain[chain.size() - 2] != file) chain.insert(chain.end() - 1, file);
        return AssetCycleError::Describe(chain);
    }

    // The object a reference names, as the field accepts it: an object id also answers for its
    // transform or first fitting component, as the engine's inspector picks one.
    Box Resolve(const ValueShape& field, const ReferenceDescription& reference) {
        if (reference.id == 0 && reference.asset.empty()) return {};
        Object* target = nullptr;
        if (!reference.asset.empty()) {
            Ref<Object> asset = Assets::Load(reference.asset);
            target = asset.Get();
        } else if (reference.inPrefab) {
            const ObjectDescription* instance = SceneFileReader::FindObject(*roots_, reference.scope, reference.id);
            const ObjectDescription* inside = instance ? SceneFileReader::FindPath(*instance, reference.path) : nullptr;
            // A failed lookup leaves inside null. No description has that address, so the search
            // misses and the error below is thrown.
            auto found = built_objects_.find(inside);
            if (found == built_objects_.end())
                throw ArgumentError("no object '" + reference.path + "' inside object " + std::to_string(reference.id));
            target = found->second;
        } else {
            auto found = objects_.find({reference.scope, reference.id});
            if (found == objects_.end()) throw ArgumentError("no object with id " + std::to_string(reference.id));
            target = found->second;
        }
        // The target itself is tried first, so a field that accepts the GameObject gets it even
        // when a component would fit too. A null target falls through to the error at the end.
        if (target && field.accepts(*target)) return Box(Ref<Object>(target));
        if (auto* object = dynamic_cast<GameObject*>(target))
            for (const auto& component : object->ComponentsUnchecked())
                if (field.accepts(*component)) return Box(Ref<Object>(component.get()));
        throw ArgumentError("the referenced object is not a " + Type(field.elementType).FullName());
    }

    const std::vector<ObjectDescription>* roots_ = nullptr;
    std::map<const ObjectDescription*, GameObject*> built_objects_;
    std::map<Key, Object*> objects_;
    std::vector<Built> built_;
};

} // namespace

std::vector<std::shared_ptr<GameObject>> SceneBuilder::Build(const SceneDescription& description) {
    Builder builder;
    return builder.Run(description);
}

} // namespace engine
