/*
 * Finds the surface id or name of an object and converts between ids, names and base ids. Both
 * object lookups start from the owner that SurfaceOwner picks, but they rank their sources
 * differently: the id takes the component's value before the tags, the name takes the tags first.
 * The conversions scan small constant tables from the top and stop at the first match, so row
 * order decides wherever two rows could fit.
 */
#include "framework/physics/SurfaceTypes.h"

#include "core/log/Log.h"
#include "core/physics/PhysicsUtil.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/physics/Collider.h"
#include "framework/tags/ObjectTags.h"
#include "framework/tags/Tags.h"

namespace skarvel {

using engine::GameObject;
using engine::Ref;

namespace {

// The surface object of an object: a collider's body owner, else the object itself.
Ref<GameObject> SurfaceOwner(const Ref<GameObject>& object) {
    if (auto collider = object->GetComponent<engine::Collider>()) return PhysicsUtil::GetBodyObject(collider);
    return object;
}

// A missing component and an unset Surface both give -1, so callers test one value for "no surface
// of its own".
int32_t ComponentSurface(const Ref<GameObject>& object) {
    auto physics = object->GetComponent<PhysicsObject>();
    return physics ? physics->Surface : -1;
}

bool SameText(std::string_view a, std::string_view b) { return engine::OrdinalIgnoreCaseEqual{}(a, b); }

} // namespace

// The order matters: the extra tag wins over the kind tags, and the default tag comes before the others.
const std::array<SurfaceTypes::IdEntry, 6>& SurfaceTypes::IdByTag() {
    static const std::array<IdEntry, 6> table{{{kSandGround, 100},
                                               {Tags::MudGround, 100},
                                               {Tags::StoneGround, 250},
                                               {Tags::WoodGround, 450},
                                               {Tags::MetalGround, 451},
                                               {Tags::GrassGround, 550}}};
    return table;
}

// Several ids share a name, so going to a name and back can change the id: 200 gives the stone
// tag, and IdByName turns that into 250.
const std::array<SurfaceTypes::NameEntry, 9>& SurfaceTypes::NameById() {
    static const std::array<NameEntry, 9> table{{{100, Tags::MudGround},
                                                 {200, Tags::StoneGround},
                                                 {250, Tags::StoneGround},
                                                 {300, Tags::WoodGround},
                                                 {400, Tags::WoodGround},
                                                 {450, Tags::WoodGround},
                                                 {451, Tags::MetalGround},
                                                 {500, Tags::GrassGround},
                                                 {550, Tags::GrassGround}}};
    return table;
}

// The short names lead to base ids and most ground tags to variants: kTimber gives 400, the wood
// tag 450. Mud has no variant, so kSoft and the mud tag both give 100.
const std::array<SurfaceTypes::IdEntry, 10>& SurfaceTypes::IdByName() {
    static const std::array<IdEntry, 10> table{{{kSoft, 100},
                                                {Tags::MudGround, 100},
                                                {kHard, 200},
                                                {Tags::StoneGround, 250},
                                                {Tags::Actor, 300},
                                                {kTimber, 400},
                                                {Tags::WoodGround, 450},
                                                {Tags::MetalGround, 451},
                                                {kTurf, 500},
                                                {Tags::GrassGround, 550}}};
    return table;
}

const std::array<std::pair<int32_t, int32_t>, 4>& SurfaceTypes::BaseIdById() {
    static const std::array<std::pair<int32_t, int32_t>, 4> table{{{250, 200}, {450, 400}, {451, 400}, {550, 500}}};
    return table;
}

// NameById is the list of valid ids; an id added to another table needs a row there as well to
// count as defined.
bool SurfaceTypes::IsDefined(int32_t id) {
    for (const auto& [known, name] : NameById())
        if (known == id) return true;
    return false;
}

int32_t SurfaceTypes::GetSurfaceId(const Ref<GameObject>& object) {
    const Ref<GameObject> owner = SurfaceOwner(object);
    // The component's id is returned as it stands, without a check through IsDefined.
    if (const int32_t own = ComponentSurface(owner); own != -1) return own;
    // The set includes implied tags, and the order of IdByTag, not the order of the object's tags,
    // picks the winner when several match.
    const TagSet& tags = ObjectTags::GetTagSet(owner);
    for (const auto& [tag, id] : IdByTag())
        if (tags.Contains(tag)) return id;
    return kFallbackId;
}

// Tags come before the component here, the reverse of GetSurfaceId. An object with Surface 200 and
// the metal tag has id 200 but the metal tag as its name. A component id without a row in NameById
// gives no name.
std::optional<std::string> SurfaceTypes::GetSurface(const Ref<GameObject>& object) {
    const Ref<GameObject> owner = SurfaceOwner(object);
    const std::vector<std::string> surfaces = ObjectTags::GetTagsUnder(owner, Tags::Ground);
    if (!surfaces.empty()) return surfaces.front();
    if (const int32_t own = ComponentSurface(owner); own != -1)
        for (const auto& [id, name] : NameById())
            if (id == own) return std::string(name);
    return std::nullopt;
}

// Letter case is ignored. The -1 for an unknown name is the same value that marks an unset
// Surface.
int32_t SurfaceTypes::GetIdByName(std::string_view name) {
    for (const auto& [known, id] : IdByName())
        if (SameText(known, name)) return id;
    LOG_ERROR(engine::Type::Of<PhysicsObject>(), "The surface name '{0}' is not known.", std::string(name));
    return -1;
}

// 250 gives 200, and 450 and 451 both give 400. A base id is not its own base: 200 gives -1, so a
// caller that accepts both kinds must keep the original id in that case.
int32_t SurfaceTypes::GetIndexById(int32_t id) {
    for (const auto& [variant, base] : BaseIdById())
        if (variant == id) return base;
    return -1;
}

// The comparison is case-sensitive, unlike GetIdByName. A name that consists of the suffix alone
// becomes empty.
std::string SurfaceTypes::StripVariantSuffix(const std::string& name) {
    const std::string_view suffix = Tags::Ground;
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name.substr(0, name.size() - suffix.size());
    return name;
}

} // namespace skarvel
