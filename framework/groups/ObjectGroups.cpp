/*
 * Keeps tagged members in one axis index per group tag and answers range or whole-group queries
 * from those indexes. Join and Leave read the member's complete tag set and update each index
 * concerned, while FixedUpdate moves members whose x has changed. Both queries run through
 * Collect, which fills the shared Results list, so a caller has to finish with one answer, or copy
 * it, before the next query.
 */
#include "framework/groups/ObjectGroups.h"

#include "core/objects/ObjectRoots.h"
#include "engine/console/Debug.h"
#include "engine/lang/StaticState.h"
#include "framework/objects/SceneService.h"
#include "engine/reflection/Registration.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Ref;

namespace {

Ref<ObjectGroups> objectGroupsInstance;
// The flag exists for its initializer, which hands StaticState a way to empty the static reference
// and a test that it is empty.
[[maybe_unused]] const bool objectGroupsInstanceReset = engine::StaticState::Register(
    "ObjectGroups.Instance", [] { objectGroupsInstance = {}; }, [] { return objectGroupsInstance.IsEmpty(); });

// Built from GroupTags on first use, so membership tests need not walk the array and the two
// cannot drift apart.
const TagSet& GroupTagSet() {
    static const TagSet set = [] {
        TagSet built;
        for (const char* tag : ObjectGroups::GroupTags()) built.Add(tag);
        return built;
    }();
    return set;
}

} // namespace

const std::array<const char*, 24>& ObjectGroups::GroupTags() {
    using T = Tags;
    // The size has to match the list: a larger one would leave null pointers at the end, which
    // GroupTagSet would then pass to Add.
    static const std::array<const char*, 24> tags = {
        T::Hazard, T::Crusher,  T::Fixed, T::Solid,   T::Ledge,    T::Platform, T::Ramp,  T::Bridge,
        T::Floor,  T::Plank,    T::Watched, T::Gate,  T::Creature, T::Ball,     T::Cart,  T::Player,
        T::Followed, T::Zone,   T::Movable, T::Key,   T::Boulder,  T::Chain,    T::Step,  T::Tool,
    };
    return tags;
}

bool ObjectGroups::IsGroupTag(const std::string& tag) { return GroupTagSet().Contains(tag); }

Ref<ObjectGroups> ObjectGroups::Instance() {
    if (objectGroupsInstance) return objectGroupsInstance;
    return FindOrCreateService(objectGroupsInstance, kObjectName, ObjectRoots::ServiceRoot());
}

Ref<ObjectGroups> ObjectGroups::InstanceIfExists() { return objectGroupsInstance ? objectGroupsInstance : Ref<ObjectGroups>(); }

// A tag outside the fixed groups gets no index. Joining twice does no harm, since the index
// ignores an item it already holds.
void ObjectGroups::Join(const Member& member) {
    for (const std::string& tag : ObjectTags::GetTagSet(member->GetTransform()->gameObject())) {
        if (!IsGroupTag(tag)) continue;
        if (!Indexes.ContainsKey(tag)) Indexes.Add(tag, std::make_shared<Index>(BucketSize));
        Indexes.Get(tag)->Add(member);
    }
}

// The tag set must still be the one the member joined with; after a tag change that has already
// reached the cache, the old groups would keep the member.
void ObjectGroups::Leave(const Member& member) {
    for (const std::string& tag : ObjectTags::GetTagSet(member->GetTransform()->gameObject()))
        if (Indexes.ContainsKey(tag)) Indexes.Get(tag)->Remove(member);
}

template <class CollectFrom>
const std::vector<ObjectGroups::Member>& ObjectGroups::Collect(const std::vector<std::string>& tags,
                                                               CollectFrom&& collect) {
    // Clearing here also empties the list an earlier caller may still hold by reference.
    Results.clear();
    for (const std::string& tag : tags) {
        if (!IsGroupTag(tag)) {
            engine::Debug::LogWarning(engine::Box("The tag '" + tag + "' names no object group; it is skipped."));
            continue;
        }
        std::shared_ptr<Index> index;
        // A valid group that nobody has joined yet has no index and adds nothing, without a
        // warning.
        if (Indexes.TryGetValue(tag, index)) collect(*index);
    }
    return Results;
}

// Results can repeat a member. With 25-wide buckets, one at x 24 with radius 5 spans 19 to 29 and
// sits in buckets 0 and 1, so a query from 0 to 30 lists it twice. Carrying two requested tags
// repeats it as well.
const std::vector<ObjectGroups::Member>& ObjectGroups::CollectMembers(const std::vector<std::string>& tags,
                                                                      float minimum, float maximum) {
    return Collect(tags, [&](const Index& index) { index.QueryInto(Results, minimum, maximum); });
}

const std::vector<ObjectGroups::Member>& ObjectGroups::CollectMembersAll(const std::vector<std::string>& tags) {
    return Collect(tags, [&](const Index& index) { index.CollectAll(Results); });
}

void ObjectGroups::FixedUpdate() {
    for (const auto& entry : Indexes) entry.Value->Refresh();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::ObjectGroups>("skarvel.ObjectGroups").Base<engine::Object>();
}
