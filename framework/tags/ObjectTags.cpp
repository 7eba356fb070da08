/*
 * Answers which tags an object carries, counting the broader tags its own ones imply. Tags are
 * gathered from the tag sources on the object's owner, widened with their ancestors from a fixed
 * tree, and cached per queried object; most queries then read that cached set, while GetTagsUnder
 * collects afresh because it needs the direct tags alone. A cached set does not notice later
 * changes, so a change to an object's tags, or to the body its collider belongs to, shows up there
 * only after Invalidate or ClearCache.
 */
#include "framework/tags/ObjectTags.h"

#include <unordered_map>

#include "engine/lang/Exceptions.h"
#include "engine/lang/StaticState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/tags/ITagSource.h"

namespace skarvel {

using engine::GameObject;
using engine::Ref;

namespace {

RelationNode Leaf(const char* tag) { return RelationNode{tag, {}}; }
RelationNode Node(const char* tag, std::vector<RelationNode> children) { return RelationNode{tag, std::move(children)}; }

// A tag may stand in several places and then implies the ancestors of each: Rock is listed under
// both Movable and Heavy.
std::vector<RelationNode> BuildTree() {
    using T = Tags;
    return {
        Node(T::Object,
             {Node(T::Actor, {Leaf(T::Player), Node(T::Creature, {Leaf(T::Walker), Leaf(T::Flyer), Leaf(T::Swimmer),
                                                                  Leaf(T::Crawler)})}),
              Node(T::Item, {Node(T::Pickup, {Leaf(T::Key)}), Node(T::Tool, {Leaf(T::Lever), Leaf(T::Rope), Leaf(T::Hook)})}),
              Node(T::Prop,
                   {Node(T::Decor, {Leaf(T::Plant), Leaf(T::Debris)}),
                    Node(T::Physical,
                         {Node(T::Movable, {Leaf(T::Rock), Leaf(T::Crate), Leaf(T::Barrel), Leaf(T::Log), Leaf(T::Ball),
                                            Leaf(T::Plank), Leaf(T::Cart), Leaf(T::Boulder), Leaf(T::Chain)}),
                          Node(T::Hazard, {Leaf(T::Spike), Leaf(T::Saw), Leaf(T::Crusher), Leaf(T::Blade), Leaf(T::Trap),
                                           Leaf(T::Mine), Leaf(T::Acid)}),
                          Node(T::Fixed, {Leaf(T::Wall), Leaf(T::Floor), Leaf(T::Ceiling), Leaf(T::Ledge), Leaf(T::Platform),
                                          Leaf(T::Pillar), Leaf(T::Bridge), Leaf(T::Gate), Leaf(T::Door), Leaf(T::Ramp),
                                          Leaf(T::Step)}),
                          Node(T::Heavy, {Leaf(T::Rock), Leaf(T::Anvil)}),
                          Node(T::Breakable, {Leaf(T::Glass), Leaf(T::Pot)})}),
                    Node(T::Zone, {Leaf(T::Water), Leaf(T::Wind), Leaf(T::Fire), Leaf(T::Dark)})}),
              Node(T::Effect, {Leaf(T::Sound), Leaf(T::Light)})}),
        Node(T::Material,
             {Leaf(T::Liquid), Node(T::Solid, {Leaf(T::Ice)}),
              Node(T::Ground, {Leaf(T::MudGround), Leaf(T::StoneGround), Leaf(T::WoodGround), Leaf(T::MetalGround),
                               Leaf(T::GrassGround)})}),
    };
}

// Walks the tree depth first with the path from the root on the stack, and adds that path to the
// tag's set. Key ends up with Object, Item and Pickup; a root gets an empty set, and no tag is
// listed as its own ancestor.
void Visit(const RelationNode& node, std::vector<std::string>& stack, ImplicationMap& table) {
    // A tag met a second time extends its set instead of starting over, so Rock keeps Movable from
    // its first place and gains Heavy from the second.
    if (!table.ContainsKey(node.tag)) table.Add(node.tag, TagSet());
    TagSet& ancestors = table.Get(node.tag);
    for (const std::string& tag : stack) ancestors.Add(tag);
    stack.push_back(node.tag);
    for (const RelationNode& child : node.children) Visit(child, stack, table);
    stack.pop_back();
}

// The cache, and the keys each owner's sets are stored under, so invalidating an owner reaches them all.
struct Cache {
    // Keyed by the object that was asked about, so a body and a collider object below it have
    // separate entries with the same tags.
    std::unordered_map<Ref<GameObject>, TagSet> sets;
    std::unordered_map<Ref<GameObject>, std::vector<Ref<GameObject>>> keysByOwner;
};
Cache cache;
[[maybe_unused]] const bool cacheReset = engine::StaticState::Register(
    "ObjectTags.Cache", [] { ObjectTags::ClearCache(); },
    [] { return cache.sets.empty() && cache.keysByOwner.empty(); });

// Rejects only an empty handle. A handle to a destroyed object passes, and the callers treat it as
// an object without tags.
void RequireObject(const Ref<GameObject>& object) {
    if (object.IsEmpty()) throw engine::ArgumentNullError("object");
}

void RequireComponent(const Ref<engine::Component>& component) {
    if (component.IsEmpty()) throw engine::ArgumentNullError("object");
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           engine::OrdinalIgnoreCaseEqual{}(text.substr(text.size() - suffix.size()), suffix);
}

} // namespace

const std::array<std::string, 2>& ObjectTags::Separators() {
    static const std::array<std::string, 2> separators = {",", "|"};
    return separators;
}

const std::vector<RelationNode>& ObjectTags::Roots() {
    static const std::vector<RelationNode> roots = BuildTree();
    return roots;
}

// Built once on first use and constant from then on, so clearing the cache does not touch it.
const ImplicationMap& ObjectTags::ImplicationTable() {
    static const ImplicationMap table = [] {
        ImplicationMap built;
        std::vector<std::string> stack;
        for (const RelationNode& root : Roots()) Visit(root, stack, built);
        return built;
    }();
    return table;
}

// Looks for a collider on the object itself. Without one, or with a collider that has no body, the
// object is its own owner. The handle must refer to a live object, since it is dereferenced at
// once.
Ref<GameObject> ObjectTags::OwnerOf(const Ref<GameObject>& object) {
    auto collider = object->GetComponent<engine::Collider>();
    if (collider) {
        if (auto body = collider->attachedRigidbody()) return body->gameObject();
    }
    return object;
}

// Returns direct tags only. Sources on the owner are read in component order, and a tag given by
// two of them is kept once. A live object without tags gets the default tag, while a destroyed one
// gets an empty set without it.
TagSet ObjectTags::CollectTags(const Ref<GameObject>& object) {
    TagSet tags;
    if (!object) return tags;
    Ref<GameObject> owner = OwnerOf(object);
    for (const auto& component : owner->GetComponents())
        if (auto source = component.As<ITagSource>(); !source.IsEmpty())
            for (std::string& tag : source->GetTags()) tags.Add(std::move(tag));
    if (tags.Count() == 0) tags.Add(DefaultTag);
    return tags;
}

// The returned reference points into the cache: adding other entries leaves it valid, but
// Invalidate or ClearCache can end it, so copy the set if it must outlive either.
const TagSet& ObjectTags::GetTagSet(const Ref<GameObject>& object) {
    RequireObject(object);
    static const TagSet empty;
    // Tested before the cache lookup, so a set stored while the object was alive is not returned
    // after its destruction.
    if (!object) return empty;
    if (auto found = cache.sets.find(object); found != cache.sets.end()) return found->second;
    TagSet tags = CollectTags(object);
    const std::vector<std::string> direct(tags.begin(), tags.end());
    // One pass is enough because the table holds the full ancestor path of each tag: Key brings
    // Pickup, Item and Object at once.
    for (std::string& implied : EnumerateImplied(direct)) tags.Add(std::move(implied));
    // Records the key under its owner so that Invalidate can find this set through any object with
    // the same owner.
    cache.keysByOwner[OwnerOf(object)].push_back(object);
    return cache.sets.emplace(object, std::move(tags)).first->second;
}

// A text with a comma means "any of these". An empty text is answered before the object is looked
// at, so it gives false even for an empty handle.
bool ObjectTags::HasTag(const Ref<GameObject>& object, const std::string& tags) {
    if (tags.empty()) return false;
    if (tags.find(',') != std::string::npos) return HasAnyTag(object, SplitTags(tags));
    return GetTagSet(object).Contains(tags);
}

bool ObjectTags::HasTag(const Ref<engine::Component>& component, const std::string& tags) {
    if (tags.empty()) return false;
    RequireComponent(component);
    // A destroyed component carries nothing, as a destroyed object does.
    return component && HasTag(component->gameObject(), tags);
}

bool ObjectTags::HasAnyTag(const Ref<GameObject>& object, const std::vector<std::string>& tags) {
    if (tags.empty()) return false;
    if (tags.size() == 1) {
        if (tags[0].empty()) return false;
        // Unpacks a list passed as a single string. The split parts contain no comma, so the
        // recursion goes one level deep; with two or more elements each one is looked up as
        // written.
        if (tags[0].find(',') != std::string::npos) return HasAnyTag(object, SplitTags(tags[0]));
    }
    const TagSet& set = GetTagSet(object);
    for (const std::string& tag : tags)
        if (set.Contains(tag)) return true;
    return false;
}

bool ObjectTags::HasAnyTag(const Ref<engine::Component>& component, const std::vector<std::string>& tags) {
    // Checked before the list, so an empty handle throws here even when there are no tags to test.
    RequireComponent(component);
    return component && HasAnyTag(component->gameObject(), tags);
}

// Cuts at the nearest separator of either kind and drops empty parts, but does not trim spaces.
// For "a,|b" it keeps "a", finds nothing between positions 2 and 2, and then keeps "b".
std::vector<std::string> ObjectTags::SplitTags(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The start may equal the size after a trailing separator; that last round adds nothing and
    // leaves through the break.
    while (start <= text.size()) {
        size_t end = std::string_view::npos;
        size_t length = 0;
        for (const std::string& separator : Separators()) {
            size_t at = text.find(separator, start);
            // A separator that is not found yields npos, the largest value, so it cannot replace a
            // real position.
            if (at < end) {
                end = at;
                length = separator.size();
            }
        }
        if (end == std::string_view::npos) end = text.size();
        if (end > start) parts.emplace_back(text.substr(start, end - start));
        if (end == text.size()) break;
        start = end + length;
    }
    return parts;
}

bool ObjectTags::Matches(std::string_view a, std::string_view b) { return engine::OrdinalIgnoreCaseEqual{}(a, b); }

std::vector<std::string> ObjectTags::FilterTags(const Ref<GameObject>& object, const std::vector<std::string>& candidates) {
    const TagSet& set = GetTagSet(object);
    std::vector<std::string> found;
    for (const std::string& candidate : candidates)
        if (set.Contains(candidate)) found.push_back(candidate);
    return found;
}

// Works on direct tags, so implied ones are not reported. The ancestor itself is left out too: an
// object tagged just Ground gives nothing under Ground.
std::vector<std::string> ObjectTags::GetTagsUnder(const Ref<GameObject>& object, const std::string& ancestor) {
    std::vector<std::string> found;
    if (ancestor.empty()) return found;
    const ImplicationMap& table = ImplicationTable();
    for (const std::string& tag : CollectTags(object)) {
        if (table.ContainsKey(tag) && table.Get(tag).Contains(ancestor)) found.push_back(tag);
    }
    return found;
}

// The result can hold repeats, as Crate and Barrel both yield Movable; GetTagSet merges them by
// adding to a set.
std::vector<std::string> ObjectTags::EnumerateImplied(const std::vector<std::string>& tags) {
    const ImplicationMap& table = ImplicationTable();
    std::vector<std::string> implied;
    for (const std::string& tag : tags) {
        if (!table.ContainsKey(tag)) continue;
        for (const std::string& ancestor : table.Get(tag)) implied.push_back(ancestor);
    }
    return implied;
}

// Unlike GetTagsUnder, this searches the widened set, so an ancestor that ends in the suffix is
// also returned.
std::vector<std::string> ObjectTags::GetTagsWithImplied(const Ref<GameObject>& object, std::string_view suffix) {
    std::vector<std::string> found;
    for (const std::string& tag : GetTagSet(object))
        if (EndsWithIgnoreCase(tag, suffix)) found.push_back(tag);
    return found;
}

// Drops the sets of all objects recorded under the same owner, so calling it for a collider's
// object also refreshes its body. A destroyed object can no longer be resolved to an owner and is
// looked up under its own handle.
void ObjectTags::Invalidate(const Ref<GameObject>& object) {
    RequireObject(object);
    Ref<GameObject> owner = object ? OwnerOf(object) : object;
    auto keys = cache.keysByOwner.find(owner);
    if (keys == cache.keysByOwner.end()) {
        cache.sets.erase(owner);
        return;
    }
    for (const Ref<GameObject>& key : keys->second) cache.sets.erase(key);
    cache.keysByOwner.erase(keys);
}

void ObjectTags::ClearCache() {
    cache.sets.clear();
    cache.keysByOwner.clear();
}

} // namespace skarvel
