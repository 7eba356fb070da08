#pragma once
// Every tag test of the game. An object's tags come from the tag sources on its
// owner (the object of its first collider's body, else the object itself), are
// extended by the tree's implications and cached per asked object. Tags compare
// ordinally, ignoring case.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/collections/Dictionary.h"
#include "engine/collections/HashSet.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/scene/GameObject.h"
#include "framework/tags/RelationNode.h"
#include "framework/tags/Tags.h"

namespace skarvel {

/// A set of tags under the shared comparer.
using TagSet = engine::HashSet<std::string, engine::OrdinalIgnoreCaseHash, engine::OrdinalIgnoreCaseEqual>;
/// Tag sets by tag under the shared comparer.
using ImplicationMap =
    engine::Dictionary<std::string, TagSet, engine::OrdinalIgnoreCaseHash, engine::OrdinalIgnoreCaseEqual>;

class ObjectTags {
public:
    /// The tag of an object that has no other tag.
    static constexpr const char* DefaultTag = Tags::StoneGround;
    /// The two separators of a tag list text; a text is a list exactly when it holds a comma.
    static const std::array<std::string, 2>& Separators();
    /// The two roots of the tag tree.
    static const std::vector<RelationNode>& Roots();
    /// Every tree tag's proper ancestors, built on first use.
    static const ImplicationMap& ImplicationTable();

    /// Whether the object carries the tag, or with a comma any tag of the list; false for an empty text.
    static bool HasTag(const engine::Ref<engine::GameObject>& object, const std::string& tags);
    static bool HasTag(const engine::Ref<engine::Component>& component, const std::string& tags);
    /// Whether the object carries any of the tags (a single entry with a comma is a list).
    static bool HasAnyTag(const engine::Ref<engine::GameObject>& object, const std::vector<std::string>& tags);
    static bool HasAnyTag(const engine::Ref<engine::Component>& component, const std::vector<std::string>& tags);
    /// The object's direct and implied tags, cached; an empty uncached set for a destroyed object.
    static const TagSet& GetTagSet(const engine::Ref<engine::GameObject>& object);
    /// The direct tags of the object's owner, freshly collected (empty for a missing object).
    static TagSet CollectTags(const engine::Ref<engine::GameObject>& object);
    /// The tags of a tag list text, empty items dropped, nothing trimmed.
    static std::vector<std::string> SplitTags(std::string_view text);
    /// The two texts name the same tag.
    static bool Matches(std::string_view a, std::string_view b);
    /// The candidates, in their order, that the object carries.
    static std::vector<std::string> FilterTags(const engine::Ref<engine::GameObject>& object,
                                               const std::vector<std::string>& candidates);
    /// The object's direct tags that imply the ancestor (the ancestor itself excluded).
    static std::vector<std::string> GetTagsUnder(const engine::Ref<engine::GameObject>& object,
                                                 const std::string& ancestor);
    /// The implied tags of each tag, in order.
    static std::vector<std::string> EnumerateImplied(const std::vector<std::string>& tags);
    /// The object's complete tag set, in set order, filtered to tags ending with the suffix (ignoring case).
    static std::vector<std::string> GetTagsWithImplied(const engine::Ref<engine::GameObject>& object,
                                                       std::string_view suffix);
    /// Drops every cached set of the object's owner, also those asked through its other colliders.
    static void Invalidate(const engine::Ref<engine::GameObject>& object);
    /// Drops every cached set (on each scene load).
    static void ClearCache();

    /// The object whose tag sources give the object its tags.
    static engine::Ref<engine::GameObject> OwnerOf(const engine::Ref<engine::GameObject>& object);
};

} // namespace skarvel
