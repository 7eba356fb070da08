/*
 * Turns JSON text into a SceneDescription tree in a recursive pass, then checks references in a
 * second one. Each entry point at the end makes a fresh SceneFileParser, whose ReadEntry sends a
 * list entry to ReadObject or, for a prefab instance, to ReadInstance, which reads the prefab's
 * file and lays the instance's changes over the resulting tree. Every file read gets its own id
 * scope, so equal ids in different files stay apart. Field values are only checked here and kept
 * as JSON; references by id wait in pending_ until CheckReferences can look at the finished tree.
 */
#include "engine/content/SceneFileReader.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/content/ComponentTypes.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneFileError.h"
#include "engine/content/StoredFieldReader.h"
#include "engine/content/ValueReader.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Prefabs may hold prefabs; this bounds the nesting and catches cycles early.
constexpr int kMaxPrefabDepth = 16;

// How deep the reader is: prefab instances inside one another, and object levels (bounded by
// kMaxDepth, since reading, building and every walk of a hierarchy recurse per level).
struct Nesting {
    int prefabs = 0;
    int level = 1;
    // A child is one level down but still inside the same prefabs, so that count is carried along
    // unchanged.
    Nesting Below() const { return {prefabs, level + 1}; }
    // The level stays as it is because the prefab's root takes the place of the instance entry
    // instead of lying below it.
    Nesting InPrefab() const { return {prefabs + 1, level}; }
};

// Serves one read: scopes, ids, pending references and the file stack build up in it and are not
// reset. After an exception stack_ may still hold the inner files, so the parser must not be used
// again.
class SceneFileParser {
public:
    SceneDescription Scene(const std::string& file, std::string_view text) {
        const json document = Parse(file, text);
        // The key is tested first because operator[] on a const json requires it to be present.
        if (!document.is_object() || !document.contains("objects"))
            throw SceneFileError(file, "", "", "a scene file is an object with an \"objects\" list");
        CheckKeys(document, {"objects"}, file, {}, "");
        const json& objects = document["objects"];
        if (!objects.is_array()) throw SceneFileError(file, "", "objects", "expected a list of objects");
        SceneDescription scene;
        scene.file = file;
        // The top file goes on the stack too, so a prefab path equal to it is refused as a cycle,
        // and Chain can start from it.
        stack_.push_back(file);
        const int32_t scope = NewScope();
        // All objects written in the scene file share one scope, so an id is unique across all its
        // roots. Each root starts with no prefab around it and at level 1.
        for (const auto& object : objects) scene.roots.push_back(ReadEntry(object, file, scope, {}, {0, 1}));
        // Has to wait for all the roots, since a reference may point to an object that comes later
        // in the list.
        CheckReferences(scene.roots);
        return scene;
    }

    // Goes through ReadPrefabFile like a nested prefab, but with a prefab count of 0: the file
    // itself does not use up any of kMaxPrefabDepth. The result has exactly one root.
    SceneDescription Prefab(const std::string& file, std::string_view text) {
        SceneDescription prefab;
        prefab.file = file;
        stack_.push_back(file);
        prefab.roots.push_back(ReadPrefabFile(file, text, {0, 1}));
        CheckReferences(prefab.roots);
        return prefab;
    }

private:
    // A reference by id that was met while reading, with the place to name in the error if its
    // target turns out not to exist.
    struct Pending {
        ReferenceDescription reference;
        std::string file;
        ObjectPath path;
        std::string field;
    };

    // Where the parser is, so that an error it raises (a number beyond double range, say)
    // names the object and the field it is in, although no description exists yet.
    class ParsePosition {
    public:
        // Called by the JSON parser for each event. It keeps one frame per open container, so at
        // an error the frames run from the document down to the innermost container still open.
        bool Track(nlohmann::json::parse_event_t event, const json& parsed) {
            using E = nlohmann::json::parse_event_t;
            switch (event) {
                case E::object_start:
                // Via() is evaluated before the push, so it still sees the enclosing container and
                // the key that led here.
                case E::array_start: frames_.push_back({event == E::object_start, Via(), "", ""}); break;
                case E::object_end:
                case E::array_end:
                    if (!frames_.empty()) frames_.pop_back();
                    break;
                case E::key:
                    if (!frames_.empty() && parsed.is_string()) frames_.back().key = parsed.get<std::string>();
                    break;
                case E::value:
                    // An object's name is known only once its value has been parsed. If the error
                    // comes before the "name" key, Where() shows "?" for that object.
                    if (!frames_.empty() && frames_.back().isObject && frames_.back().key == "name" && parsed.is_string())
                        frames_.back().name = parsed.get<std::string>();
                    break;
            }
            // True tells the parser to keep the value; false would drop it from the document.
            return true;
        }

        // The "/" path of the scene objects around the parser and the field inside the innermost one.
        std::pair<std::string, std::string> Where() const {
            // Example: in an object "Door" with components [{"fields": {"speed": 1e999}}], the
            // frames give the path "Door" and the keys components, fields, speed, so the result is
            // {"Door", "speed"}. A bad number in transform.position gives {"Door",
            // "transform.position"}. Outside any scene object both parts are empty.
            std::string path;
            std::vector<std::string> keys;
            for (size_t i = 0; i < frames_.size(); ++i) {
                if (IsSceneObject(i)) {
                    if (!path.empty()) path += '/';
                    path += frames_[i].name.empty() ? std::string("?") : frames_[i].name;
                    // A deeper scene object starts the key chain afresh, because the field is
                    // named relative to the innermost object only.
                    keys = {frames_[i].key};
                } else if (frames_[i].isObject && !path.empty()) {
                    keys.push_back(frames_[i].key);
                }
            }
            // A component's field is named alone, as the reader names it; other keys by their chain.
            auto fields = std::find(keys.begin(), keys.end(), "fields");
            if (fields != keys.end() && fields + 1 != keys.end()) return {path, *(fields + 1)};
            // Without a key below "fields", the leading "components" is dropped, so a component's
            // bad id is reported as "id", the same as AddId's error.
            if (!keys.empty() && keys.front() == "components") keys.erase(keys.begin());
            std::string field;
            for (const auto& key : keys) field += (field.empty() ? "" : ".") + key;
            return {path, field};
        }

    private:
        struct Frame {
            bool isObject;
            std::string via, key, name;
        };

        // The key a new container sits under: the open object's key, or the key of the list it is in.
        std::string Via() const {
            // An object in a list takes the list's key: for "objects": [{...}] both the array and
            // the object in it get via "objects". IsSceneObject relies on this to tell scene
            // objects from other nested objects.
            if (frames_.empty()) return "";
            return frames_.back().isObject ? frames_.back().key : frames_.back().via;
        }

        // Frame 0 is the document and never counts. Frame 1 counts only as the object under
        // "prefab" at the top of a prefab file; deeper ones must be elements of an "objects" or
        // "children" list.
        bool IsSceneObject(size_t i) const {
            if (!frames_[i].isObject || i == 0) return false;
            const Frame& parent = frames_[i - 1];
            if (i == 1) return parent.isObject && frames_[i].via == "prefab";
            return !parent.isObject && (parent.via == "objects" || parent.via == "children");
        }

        std::vector<Frame> frames_;
    };

    static json Parse(const std::string& file, std::string_view text) {
        // Declared outside the try block so that the frames are still there when the handler asks
        // where parsing stopped.
        ParsePosition position;
        try {
            return json::parse(text.begin(), text.end(),
                               [&](int, nlohmann::json::parse_event_t event, json& parsed) {
                                   return position.Track(event, parsed);
                               });
        } catch (const json::exception& error) {
            const auto [path, field] = position.Where();
            throw SceneFileError(file, path, field, std::string("not valid JSON: ") + error.what());
        }
    }

    // Refuses a key outside the allowed list, so that a misspelt one is an error and not silently
    // ignored. The prefix makes the reported field complete: "transform." and "size" give
    // "transform.size".
    static void CheckKeys(const json& object, std::initializer_list<const char*> allowed, const std::string& file,
                          const ObjectPath& path, const std::string& prefix) {
        for (const auto& item : object.items()) {
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* key) { return item.key() == key; }))
                throw SceneFileError(file, path, prefix + item.key(), "unknown key");
        }
    }

    int32_t NewScope() { return ++lastScope_; }

    // Objects, components and prefab instances draw on the same id set of a scope, so a component
    // cannot reuse an object's id.
    void AddId(int32_t scope, const json& value, const std::string& file, const ObjectPath& path, int64_t& out) {
        // An unsigned number too large for int64_t, such as 9223372036854775808, turns negative in
        // the conversion and is refused here as well.
        if (!value.is_number_integer() || value.get<int64_t>() <= 0)
            throw SceneFileError(file, path, "id", "an id is a positive integer");
        out = value.get<int64_t>();
        if (!ids_[scope].insert(out).second)
            throw SceneFileError(file, path, "id", "id " + std::to_string(out) + " is used twice in the file");
    }

    // An entry of an object list: a plain object or a prefab instance.
    ObjectDescription ReadEntry(const json& value, const std::string& file, int32_t scope, const ObjectPath& parentPath,
                                Nesting nesting) {
        if (!value.is_object()) throw SceneFileError(file, parentPath, "", "expected an object");
        if (value.contains("prefab")) return ReadInstance(value, file, scope, parentPath, nesting);
        return ReadObject(value, file, scope, parentPath, nesting);
    }

    // A missing name is allowed and gives "GameObject". When the name is of the wrong type the
    // object has no usable path yet, so the error shows it as "?" below its parent.
    static std::string NameOf(const json& value, const std::string& file, const ObjectPath& parentPath) {
        auto found = value.find("name");
        if (found == value.end()) return "GameObject";
        if (!found->is_string()) throw SceneFileError(file, parentPath.Child("?"), "name", "expected a string");
        return found->get<std::string>();
    }

    ObjectDescription ReadObject(const json& value, const std::string& file, int32_t scope,
                                 const ObjectPath& parentPath, Nesting nesting) {
        ObjectDescription object;
        object.name = NameOf(value, file, parentPath);
        // The path is set before the keys are checked so that the errors below can name this
        // object.
        object.path = parentPath.Child(object.name);
        CheckKeys(value, {"name", "id", "tag", "layer", "active", "transform", "components", "children"}, file,
                  object.path, "");
        object.file = file;
        object.scope = scope;
        if (auto id = value.find("id"); id != value.end()) AddId(scope, *id, file, object.path, object.id);
        ApplyObjectKeys(object, value, file, object.path);
        if (auto components = value.find("components"); components != value.end()) {
            if (!components->is_array()) throw SceneFileError(file, object.path, "components", "expected a list");
            for (const auto& component : *components)
                object.components.push_back(ReadComponent(component, file, scope, object.path));
        }
        if (auto children = value.find("children"); children != value.end()) {
            if (!children->is_array()) throw SceneFileError(file, object.path, "children", "expected a list");
            // Checked before going down, so recursion stops at the limit. A root is level 1, so an
            // object at level 256 may have an empty children list but no child. The chain of files
            // is added only when prefabs are involved, because the levels then come from several
            // files.
            if (!children->empty() && nesting.level >= SceneFileReader::kMaxDepth)
                throw SceneFileError(file, object.path, "children",
                                     "objects nest at most " + std::to_string(SceneFileReader::kMaxDepth) +
                                         " levels deep" + (stack_.size() > 1 ? ", counted through " + Chain() : ""));
            for (const auto& child : *children)
                object.children.push_back(ReadEntry(child, file, scope, object.path, nesting.Below()));
        }
        return object;
    }

    // tag, layer, active and transform: shared by objects, prefab instances and overrides.
    static void ApplyObjectKeys(ObjectDescription& object, const json& value, const std::string& file,
                                const ObjectPath& path) {
        // Each key is written only when present. This is what lets an instance or override change
        // one property and keep the prefab's values for the others.
        if (auto tag = value.find("tag"); tag != value.end()) {
            if (!tag->is_string() || tag->get<std::string>().empty())
                throw SceneFileError(file, path, "tag", "expected a tag name");
            object.tag = tag->get<std::string>();
        }
        if (auto layer = value.find("layer"); layer != value.end()) {
            if (!layer->is_number_integer() || layer->get<int64_t>() < 0 || layer->get<int64_t>() > 31)
                throw SceneFileError(file, path, "layer", "expected a layer number from 0 to 31");
            object.layer = layer->get<int32_t>();
        }
        if (auto active = value.find("active"); active != value.end()) {
            if (!active->is_boolean()) throw SceneFileError(file, path, "active", "expected true or false");
            object.active = active->get<bool>();
        }
        if (auto transform = value.find("transform"); transform != value.end())
            ReadTransform(object, *transform, file, path);
    }

    static void ReadTransform(ObjectDescription& object, const json& value, const std::string& file,
                              const ObjectPath& path) {
        if (!value.is_object()) throw SceneFileError(file, path, "transform", "expected an object");
        CheckKeys(value, {"position", "rotation", "euler", "scale"}, file, path, "transform.");
        // Both keys write localRotation, so with both given one would silently replace the other.
        if (value.contains("rotation") && value.contains("euler"))
            throw SceneFileError(file, path, "transform.euler", "give either a rotation or Euler angles");
        // Turns the value reader's errors into a SceneFileError with the full field name. The key
        // must exist, as value[key] is a const access; each call below is guarded by contains().
        auto read = [&](const char* key, std::type_index type) {
            try {
                return ValueReader::ReadAs(type, value[key]);
            } catch (const ArgumentError& error) {
                throw SceneFileError(file, path, std::string("transform.") + key, error.Message());
            } catch (const json::exception& error) {
                throw SceneFileError(file, path, std::string("transform.") + key, error.what());
            }
        };
        if (value.contains("position")) object.localPosition = read("position", typeid(Vector3)).As<Vector3>();
        // Normalized because the four numbers in a file are free and need not have unit length.
        if (value.contains("rotation"))
            object.localRotation = Quaternion::Normalize(read("rotation", typeid(Quaternion)).As<Quaternion>());
        if (value.contains("euler")) object.localRotation = Quaternion::Euler(read("euler", typeid(Vector3)).As<Vector3>());
        if (value.contains("scale")) object.localScale = read("scale", typeid(Vector3)).As<Vector3>();
    }

    ComponentDescription ReadComponent(const json& value, const std::string& file, int32_t scope,
                                       const ObjectPath& path) {
        if (!value.is_object()) throw SceneFileError(file, path, "components", "a component is an object");
        CheckKeys(value, {"type", "id", "enabled", "fields"}, file, path, "");
        auto typeName = value.find("type");
        if (typeName == value.end() || !typeName->is_string())
            throw SceneFileError(file, path, "type", "a component needs its type name");
        ComponentDescription component;
        // Find gives null for an unknown class, which must be refused before the type is
        // dereferenced below.
        component.type = ComponentTypes::Find(typeName->get<std::string>());
        if (!component.type)
            throw SceneFileError(file, path, "type", "no component class '" + typeName->get<std::string>() + "'");
        component.info = ComponentTypes::InfoOf(*component.type);
        if (auto id = value.find("id"); id != value.end()) AddId(scope, *id, file, path, component.id);
        if (auto enabled = value.find("enabled"); enabled != value.end()) {
            if (!enabled->is_boolean()) throw SceneFileError(file, path, "enabled", "expected true or false");
            component.enabled = enabled->get<bool>();
        }
        if (auto fields = value.find("fields"); fields != value.end()) ReadFields(component, *fields, file, scope, path);
        return component;
    }

    // Used both for a new component and for an override of a prefab's component, which already has
    // fields.
    void ReadFields(ComponentDescription& component, const json& fields, const std::string& file, int32_t scope,
                    const ObjectPath& path) {
        if (!fields.is_object()) throw SceneFileError(file, path, "fields", "expected an object of fields");
        for (const auto& item : fields.items()) {
            const FieldInfo* field = ComponentTypes::FindStoredField(*component.type, item.key());
            if (!field)
                throw SceneFileError(file, path, item.key(),
                                     "component " + component.type->FullName() + " has no stored field of that name");
            FieldDescription read = ReadField(*field, item.value(), file, scope, path);
            auto existing = std::find_if(component.fields.begin(), component.fields.end(),
                                         [&](const FieldDescription& f) { return f.field == field; });
            // An override replaces the whole entry, including its file and scope, so ids in the
            // new value are looked up in the file that holds the override and not in the prefab.
            if (existing != component.fields.end()) *existing = std::move(read);
            else component.fields.push_back(std::move(read));
        }
    }

    // Checks the value against the field now; the builder reads it once the objects exist.
    FieldDescription ReadField(const FieldInfo& field, const json& value, const std::string& file, int32_t scope,
                               const ObjectPath& path) {
        FieldDescription out;
        out.field = &field;
        out.file = file;
        out.scope = scope;
        try {
            // The null instance makes this a check without writing: the reader walks the whole
            // value, and the callback sees each reference in it, also those inside lists and
            // nested objects. The empty Box is enough because nothing is stored.
            StoredFieldReader::Read(field, nullptr, value, [&](const json& item, const ValueShape&) {
                ReferenceDescription reference = SceneFileReader::ReadReference(item, scope);
                // Only a reference with an id needs the later check; a null or an asset has no
                // target in the scene.
                if (reference.id != 0) pending_.push_back({reference, file, path, field.Name()});
                return Box();
            });
        } catch (const ArgumentError& error) {
            throw SceneFileError(file, path, field.Name(), error.Message());
        } catch (const NotSupportedError& error) {
            throw SceneFileError(file, path, field.Name(), error.Message());
        } catch (const json::exception& error) {
            throw SceneFileError(file, path, field.Name(), error.what());
        }
        // Copied only once checked: a rejected value may be nested too deep to copy.
        out.value = std::make_shared<const json>(value);
        return out;
    }

    // ---- prefabs ----    // ---- prefabs ----------------------------------------------------------

    ObjectDescription ReadPrefabFile(const std::string& file, std::string_view text, Nesting nesting) {
        const json document = Parse(file, text);
        if (!document.is_object() || !document.contains("prefab") || !document["prefab"].is_object())
            throw SceneFileError(file, "", "", "a prefab file is an object with one \"prefab\" object");
        CheckKeys(document, {"prefab"}, file, {}, "");
        // A new scope per reading, not per file name: two instances of the same prefab get two
        // scopes, so their equal ids do not clash. The parent path is empty, so errors inside a
        // prefab give the path from that prefab's own root.
        return ReadEntry(document["prefab"], file, NewScope(), {}, nesting);
    }

    ObjectDescription ReadInstance(const json& value, const std::string& file, int32_t scope,
                                   const ObjectPath& parentPath, Nesting nesting) {
        const ObjectPath path = parentPath.Child(NameOf(value, file, parentPath));
        CheckKeys(value, {"prefab", "name", "id", "tag", "layer", "active", "transform", "overrides"}, file, path, "");
        const json& source = value["prefab"];
        if (!source.is_string()) throw SceneFileError(file, path, "prefab", "expected the prefab's content path");
        const std::string prefabFile = source.get<std::string>();
        // Checked before the file is opened. With a.json and b.json on the stack, an instance of
        // a.json in b.json is refused with "a.json -> b.json -> a.json". Paths are compared as
        // written; a cycle that spells a file differently is ended by the depth limit below.
        if (std::count(stack_.begin(), stack_.end(), prefabFile))
            throw SceneFileError(file, path, "prefab", "prefab '" + prefabFile + "' contains itself: " + Chain(prefabFile));
        // The count is that of the prefabs already around this instance, so 16 may lie inside one
        // another and the 17th is refused.
        if (nesting.prefabs >= kMaxPrefabDepth)
            throw SceneFileError(file, path, "prefab",
                                 "prefabs nest at most " + std::to_string(kMaxPrefabDepth) + " deep: " + Chain(prefabFile));
        std::string text;
        try {
            text = ContentFolder::ReadText(prefabFile);
        } catch (const std::exception& error) {
            throw SceneFileError(file, path, "prefab", error.what());
        }
        // On the stack only while its contents are read, so that siblings may use the same prefab
        // without being taken for a cycle.
        stack_.push_back(prefabFile);
        ObjectDescription object = ReadPrefabFile(prefabFile, text, nesting.InPrefab());
        stack_.pop_back();

        // The instance's own keys override the prefab's root.
        if (value.contains("name")) object.name = NameOf(value, file, parentPath);
        ApplyObjectKeys(object, value, file, path);
        if (auto id = value.find("id"); id != value.end()) {
            int64_t instanceId = 0;
            AddId(scope, *id, file, path, instanceId);
            // The root keeps its id and scope from the prefab file, which references inside the
            // prefab use. The instance's id belongs to the outer file's scope, so it is added as
            // an alias: with prefab root id 1 in scope 2 and instance id 7 in scope 1, both (2, 1)
            // and (1, 7) find this object.
            object.aliases.push_back({scope, instanceId});
        }
        if (auto overrides = value.find("overrides"); overrides != value.end()) {
            if (!overrides->is_array()) throw SceneFileError(file, path, "overrides", "expected a list");
            // Applied after the instance's own keys and in list order, so for the same property
            // the last override wins. An override that renames an object also changes the path
            // later overrides must use to reach it.
            for (const auto& entry : *overrides) ApplyOverride(object, entry, file, scope, path);
        }
        return object;
    }

    void ApplyOverride(ObjectDescription& root, const json& entry, const std::string& file, int32_t scope,
                       const ObjectPath& instancePath) {
        if (!entry.is_object()) throw SceneFileError(file, instancePath, "overrides", "an override is an object");
        CheckKeys(entry, {"object", "component", "fields", "name", "tag", "layer", "active", "transform"}, file,
                  instancePath, "overrides.");
        std::string target;
        if (auto at = entry.find("object"); at != entry.end()) {
            if (!at->is_string()) throw SceneFileError(file, instancePath, "overrides.object", "expected a path");
            target = at->get<std::string>();
        }
        // Without an "object" key the target stays "", which FindPath answers with the prefab's
        // root.
        ObjectDescription* object = FindPath(root, target);
        if (!object)
            throw SceneFileError(file, instancePath, "overrides.object", "the prefab has no object '" + target + "'");
        const ObjectPath path = instancePath.Child(target);
        if (entry.contains("name")) object->name = NameOf(entry, file, instancePath);
        ApplyObjectKeys(*object, entry, file, path);
        if (!entry.contains("component")) {
            if (entry.contains("fields"))
                throw SceneFileError(file, path, "overrides.fields", "fields need the component they belong to");
            return;
        }
        if (!entry["component"].is_string())
            throw SceneFileError(file, path, "overrides.component", "expected a component type name");
        const TypeInfo* type = ComponentTypes::Find(entry["component"].get<std::string>());
        // Takes the first component whose type is exactly the named one; a base class name does
        // not match. An unknown name leaves type null, matches nothing and ends in the same error
        // as an absent component.
        auto component = std::find_if(object->components.begin(), object->components.end(),
                                      [&](const ComponentDescription& c) { return type && c.type == type; });
        if (component == object->components.end())
            throw SceneFileError(file, path, "overrides.component",
                                 "the object has no component '" + entry["component"].get<std::string>() + "'");
        if (auto fields = entry.find("fields"); fields != entry.end()) ReadFields(*component, *fields, file, scope, path);
    }

    // The files being read, from the top one, then next: "a.json -> b.json -> next".
    std::string Chain(const std::string& next = "") const {
        std::string chain;
        for (const auto& file : stack_) chain += (chain.empty() ? "" : " -> ") + file;
        return next.empty() ? chain : chain + " -> " + next;
    }

    static ObjectDescription* FindPath(ObjectDescription& root, const std::string& path) {
        // Casting const away is allowed here because root comes in as non-const, and the result
        // lies within its tree.
        return const_cast<ObjectDescription*>(SceneFileReader::FindPath(root, path));
    }

    // ---- references -------------------------------------------------------

    void CheckReferences(const std::vector<ObjectDescription>& roots) {
        for (const auto& entry : pending_) {
            const ReferenceDescription& reference = entry.reference;
            // A plain reference may name an object, an instance or a component, so being in the
            // scope's id set is enough.
            if (!ids_[reference.scope].count(reference.id))
                throw SceneFileError(entry.file, entry.path, entry.field,
                                     "no object or component with id " + std::to_string(reference.id));
            if (!reference.inPrefab) continue;
            // A reference with a path needs an object to start from. FindObject does not look at
            // components, so a component's id passes the check above and is refused here.
            const ObjectDescription* object = SceneFileReader::FindObject(roots, reference.scope, reference.id);
            if (!object)
                throw SceneFileError(entry.file, entry.path, entry.field,
                                     "id " + std::to_string(reference.id) + " is not an object or prefab instance");
            if (!SceneFileReader::FindPath(*object, reference.path))
                throw SceneFileError(entry.file, entry.path, entry.field,
                                     "object " + std::to_string(reference.id) + " has no object '" + reference.path + "'");
        }
    }

private:
    // Raised before use, so the first scope of a parser is 1.
    int32_t lastScope_ = 0;
    std::map<int32_t, std::set<int64_t>> ids_;
    std::vector<Pending> pending_;
    // The files being read, outermost first; the last one is the file whose entries are being read
    // now.
    std::vector<std::string> stack_;
};

} // namespace

// Checks only the form, not whether the id exists, since the target may not have been read yet.
ReferenceDescription SceneFileReader::ReadReference(const json& value, int32_t scope) {
    ReferenceDescription reference;
    reference.scope = scope;
    if (value.is_null()) return reference;
    auto ref = value.is_object() ? value.find("ref") : value.end();
    if (ref != value.end() && ref->is_number_integer() && ref->get<int64_t>() > 0) {
        auto path = value.find("path");
        const bool pathOk = path == value.end() || path->is_string();
        // Comparing the size refuses extra keys: {"ref": 5} must have one member and {"ref": 5,
        // "path": "arm"} two, while {"ref": 5, "x": 1} falls through to the error at the end.
        if (pathOk && value.size() == (path == value.end() ? 1u : 2u)) {
            reference.id = ref->get<int64_t>();
            if (path != value.end()) {
                // Set even for an empty path, which then stands for the object with that id
                // itself.
                reference.inPrefab = true;
                reference.path = path->get<std::string>();
            }
            return reference;
        }
    }
    if (value.is_object() && value.size() == 1 && value.contains("asset") && value["asset"].is_string()) {
        reference.asset = value["asset"].get<std::string>();
        try {
            // Called only for its check of the path; the result is not used.
            ContentFolder::Resolve(reference.asset);
        } catch (const ArgumentError& error) {
            throw ArgumentError("bad asset path: " + error.Message());
        }
        return reference;
    }
    throw ArgumentError(
        "expected null, {\"ref\": id}, {\"ref\": id, \"path\": \"object/inside\"} or {\"asset\": \"path\"}");
}

// Walks down one name at a time. For "arm/hand" it finds the child "arm", then "hand" below that;
// start then lies past the end and the loop stops. A name that is not found sets at to null, which
// also ends the loop.
const ObjectDescription* SceneFileReader::FindPath(const ObjectDescription& root, std::string_view path) {
    const ObjectDescription* at = &root;
    size_t start = 0;
    while (at && start < path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        const std::string_view name = path.substr(start, slash - start);
        start = slash + 1;
        // Empty parts are skipped, so "/arm//hand" means the same as "arm/hand".
        if (name.empty()) continue;
        // Names need not be unique; among children of the same name the first one is taken.
        auto child = std::find_if(at->children.begin(), at->children.end(),
                                  [&](const ObjectDescription& c) { return c.name == name; });
        at = child == at->children.end() ? nullptr : &*child;
    }
    return at;
}

const ObjectDescription* SceneFileReader::FindObject(const std::vector<ObjectDescription>& roots, int32_t scope,
                                                     int64_t id) {
    // Searches depth first, each object before its children. Scope and id must match together, as
    // an id alone may occur in several files.
    for (const ObjectDescription& object : roots) {
        if (object.scope == scope && object.id == id) return &object;
        for (const auto& alias : object.aliases)
            if (alias == std::pair(scope, id)) return &object;
        if (const ObjectDescription* found = FindObject(object.children, scope, id)) return found;
    }
    return nullptr;
}

SceneDescription SceneFileReader::ReadScene(std::string_view contentPath) {
    return ParseScene(contentPath, SceneFileError::ReadFile(contentPath));
}

SceneDescription SceneFileReader::ReadPrefab(std::string_view contentPath) {
    return ParsePrefab(contentPath, SceneFileError::ReadFile(contentPath));
}

SceneDescription SceneFileReader::ParseScene(std::string_view fileName, std::string_view text) {
    // A new parser per call keeps ids and scopes of one read out of the next.
    SceneFileParser reader;
    return reader.Scene(std::string(fileName), text);
}

SceneDescription SceneFileReader::ParsePrefab(std::string_view fileName, std::string_view text) {
    SceneFileParser reader;
    return reader.Prefab(std::string(fileName), text);
}

} // namespace engine
