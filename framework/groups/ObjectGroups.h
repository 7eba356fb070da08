#pragma once
// For each of the fixed group tags, an axis index of the members carrying it
// (implied tags included), so sensors find the members near an x range without
// scanning the scene. Positions are refreshed once per fixed step.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/collections/Dictionary.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/scene/MonoBehaviour.h"
#include "framework/groups/AxisIndex.h"
#include "framework/tags/ITagSource.h"

namespace skarvel {

class ObjectGroups : public engine::MonoBehaviour {
public:
    using Member = engine::Ref<ITagSource>;
    using Index = AxisIndex<Member>;

    static constexpr float BucketSize = 25.0f;
    static constexpr const char* kObjectName = "ObjectGroups";
    /// The group tags, in their fixed order.
    static const std::array<const char*, 24>& GroupTags();
    static bool IsGroupTag(const std::string& tag);

    /// The live instance, else the scene's, else a new one under the service root.
    static engine::Ref<ObjectGroups> Instance();
    /// The live instance or none; never searches or creates.
    static engine::Ref<ObjectGroups> InstanceIfExists();

    /// The one result list, reused by every query.
    std::vector<Member> Results;
    /// An index per group tag, made when its first member joins.
    engine::Dictionary<std::string, std::shared_ptr<Index>, engine::OrdinalIgnoreCaseHash, engine::OrdinalIgnoreCaseEqual>
        Indexes;

    /// Adds the member to the index of every group tag of its complete tag set.
    void Join(const Member& member);
    /// Removes the member from the indexes of its (cached) tags.
    void Leave(const Member& member);
    /// The members in the buckets the range meets, per requested tag; a tag that is no group is warned about.
    const std::vector<Member>& CollectMembers(const std::vector<std::string>& tags, float minimum, float maximum);
    /// Every member once per requested group tag.
    const std::vector<Member>& CollectMembersAll(const std::vector<std::string>& tags);

    void FixedUpdate() override;

private:
    template <class Collect>
    const std::vector<Member>& Collect(const std::vector<std::string>& tags, Collect&& collect);
};

} // namespace skarvel
