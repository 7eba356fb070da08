// Scene and prefab files from hostile bytes through the real reader and builder, on a small
// content folder of prefabs and a text: a file is refused with a content error that names
// a file of the folder, or it builds exactly the tree it describes, within the depth bound,
// and a copy of each built root has the same shape.

#include <string>
#include <vector>

#include "engine/content/ContentFolder.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/SceneFileError.h"
#include "engine/content/SceneFileReader.h"
#include "engine/content/TextAsset.h"
#include "engine/lang/EnumInfo.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Registration.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "tests/fuzz/FuzzTarget.h"

namespace fuzz::scene {

// The values leave a gap at 1, so a number inside the range can still have no name.
enum class Mood : int32_t { Calm = 0, Angry = 2 };

// Used in Probe both as a single value and as a list element, which puts an object reference and a
// list inside nested data.
struct Hit {
    std::string name;
    float damage = 0.0f;
    std::vector<int32_t> frames;
    engine::Ref<engine::GameObject> source;
};

/// A component with a stored field of each kind the files can hold.
class Probe : public engine::MonoBehaviour {
public:
    bool flag = false;
    int32_t count = 0;
    // Holds 0 to 255, so a file can easily give a number that does not fit.
    uint8_t small = 0;
    float speed = 0.0f;
    double precise = 0.0;
    std::string label;
    Mood mood = Mood::Calm;
    engine::Vector3 v3;
    engine::Quaternion spin = engine::Quaternion::identity();
    engine::Color tint;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Transform> anchor;
    // Refers to a component of this same class, so objects in a file can point at each other or at
    // themselves.
    engine::Ref<Probe> buddy;
    std::vector<engine::Ref<engine::GameObject>> group;
    engine::Ref<engine::TextAsset> note;
    // Has the same type as target, so the declared type alone does not tell a prefab from an
    // object of the scene.
    engine::Ref<engine::GameObject> prefab;
    Hit hit;
    std::vector<Hit> hits;
};

} // namespace fuzz::scene

// Ties each stored name to a member. The names are separate strings, so renaming a member does not
// rename its key, and a new field needs its own entry here.
ENGINE_REGISTRATION {
    using namespace engine;
    using namespace fuzz::scene;
    RegisterEnum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}}, false);
    Registration::Struct<Hit>("fuzz.Hit")
        .Field("name", &Hit::name)
        .Field("damage", &Hit::damage)
        .Field("frames", &Hit::frames)
        .Field("source", &Hit::source);
    Registration::Class<Probe>("fuzz.Probe")
        .Base<MonoBehaviour>()
        .Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("small", &Probe::small)
        .Field("speed", &Probe::speed)
        .Field("precise", &Probe::precise)
        .Field("label", &Probe::label)
        .Field("mood", &Probe::mood)
        .Field("v3", &Probe::v3)
        .Field("spin", &Probe::spin)
        .Field("tint", &Probe::tint)
        .Field("target", &Probe::target)
        .Field("anchor", &Probe::anchor)
        .Field("buddy", &Probe::buddy)
        .Field("group", &Probe::group)
        .Field("note", &Probe::note)
        .Field("prefab", &Probe::prefab)
        .Field("hit", &Probe::hit)
        .Field("hits", &Probe::hits);
}

namespace {

using engine::GameObject;
using engine::ObjectDescription;
using engine::SceneFileReader;

// A relative path, so the program has to run from the directory that contains tests.
constexpr const char* kContent = "tests/fuzz/content";

// Dereferences without a check, so index must be below the child count. Both callers compare the
// counts first, and a failed check throws before the walk gets here.
GameObject& ChildOf(const GameObject& object, int32_t index) {
    return *object.transform()->GetChild(index)->gameObject();
}

// The built object is the one its description asks for.
void CheckBuilt(const ObjectDescription& description, const GameObject& object, int level) {
    // Roots enter at level 1, so a chain of exactly kMaxDepth objects still passes.
    fuzz::Check(level <= SceneFileReader::kMaxDepth, "an object was built deeper than the depth bound");
    fuzz::Check(object.name() == description.name, "an object was built with another name");
    fuzz::Check(object.tag() == description.tag && object.layer() == description.layer &&
                    object.activeSelf() == description.active,
                "an object was built with another tag, layer or active state");
    // The extra component is the object's Transform, which the description does not count: two
    // described components make three built ones.
    fuzz::Check(object.GetComponents().size() == description.components.size() + 1,
                "an object was built with other components than described");
    fuzz::Check(object.transform()->childCount() == static_cast<int32_t>(description.children.size()),
                "an object was built with other children than described");
    for (size_t i = 0; i < description.children.size(); ++i)
        CheckBuilt(description.children[i], ChildOf(object, static_cast<int32_t>(i)), level + 1);
}

// A copy has the original's shape (the root's name aside).
void CheckSameShape(const GameObject& original, const GameObject& copy, bool root) {
    fuzz::Check(root || original.name() == copy.name(), "a copy's object has another name");
    fuzz::Check(original.tag() == copy.tag() && original.layer() == copy.layer() &&
                    original.activeSelf() == copy.activeSelf(),
                "a copy's object has another tag, layer or active state");
    // Compares the number of components, not their types or field values.
    fuzz::Check(original.GetComponents().size() == copy.GetComponents().size(), "a copy has other components");
    const int32_t children = original.transform()->childCount();
    // Must come before the loop, which uses the original's count to index into the copy.
    fuzz::Check(copy.transform()->childCount() == children, "a copy has other children");
    for (int32_t i = 0; i < children; ++i) CheckSameShape(ChildOf(original, i), ChildOf(copy, i), false);
}

} // namespace

SKARVEL_FUZZ_TARGET(SceneFile) {
    fuzz::Input input(data, size);
    // An odd first byte means a prefab, an even one a scene. The bytes after it are the file's
    // text.
    const bool prefab = input.Byte() % 2 == 1;
    const std::string_view text = input.Rest();
    // Only a label: the text is handed to the parser directly, and this path serves to name the
    // file in errors.
    const std::string file = prefab ? "prefabs/Fuzzed.json" : "scenes/Fuzzed.json";
    // A fresh runtime per input: nothing built or loaded by one input reaches the next.
    engine::Runtime runtime;
    // References to prefabs and texts in the fuzzed file are looked up in this folder.
    engine::ContentFolder::set_Root(kContent);
    try {
        const auto description = prefab ? SceneFileReader::ParsePrefab(file, text) : SceneFileReader::ParseScene(file, text);
        const auto roots = engine::SceneBuilder::Build(description);
        // The counts are compared first because the loop indexes the described roots by the
        // position of the built ones.
        fuzz::Check(roots.size() == description.roots.size(), "other roots were built than described");
        for (size_t i = 0; i < roots.size(); ++i) {
            CheckBuilt(description.roots[i], *roots[i], 1);
            // The copy is taken after CheckBuilt, so the original's shape is already known to
            // match its description when the two are compared.
            const auto copy = engine::Object::Instantiate(engine::Ref<GameObject>(roots[i].get()));
            CheckSameShape(*roots[i], *copy, true);
            // Destroys the copy at once, so copies do not add up when a file describes many roots.
            engine::Object::DestroyImmediate(copy);
        }
    } catch (const engine::SceneFileError& error) {
        // The fuzzed file's own name is accepted without a lookup, since its text comes from the
        // input and not from the folder. Any other name must exist there, as when a referenced
        // prefab is at fault.
        fuzz::Check(error.file() == file || engine::ContentFolder::Exists(error.file()),
                    "a content error names a file that is not read: " + error.file());
        // substr stops at the end of a message shorter than the file name, so such a message fails
        // the comparison instead of throwing.
        fuzz::Check(std::string_view(error.what()).substr(0, error.file().size()) == error.file(),
                    "a content error's message does not start with its file");
    }
}
