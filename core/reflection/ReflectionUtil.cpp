/*
 * Turns a component's member into a text path and back, and reads or writes fields and properties
 * through a MemberInfo handle. GetMemberPath writes object names, a component type and a member
 * name; ResolveMember walks such a path from the front, dropping each part once it is used. Both
 * count components through ComponentsOfType, so a written position only leads back to the same
 * component while the object's component list stays the same. A path that is too short throws, as
 * does a method passed as a value member, while a name that finds nothing is logged and gives
 * null.
 */
#include "core/reflection/ReflectionUtil.h"

#include <vector>

#include "core/log/Log.h"
#include "core/objects/GameObjectUtil.h"
#include "core/objects/ObjectNames.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/NumberParse.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Regex.h"

namespace skarvel {

using engine::Box;
using engine::Component;
using engine::Ref;
using engine::Transform;
using engine::TypeInfo;

namespace {

constexpr const char* kContext = "ReflectionUtil";
constexpr const char* kNoRoot = "Member path root object '{0}' not found (path '{1}').";
constexpr const char* kNoStep = "Member path step '{0}' not found (path '{1}').";
constexpr const char* kNoType = "Member path type '{0}' not found (path '{1}').";
constexpr const char* kNoComponent = "Member path component index {0} of type {1} not present on '{2}'.";
constexpr const char* kNoMember = "Member path member '{0}' not found on type {1}.";

constexpr char kSeparator = ObjectNames::kPathSeparator[0];

// Group 1 the type name, group 2 the position counted from 1.
const engine::Regex& ComponentPattern() {
    // The first group is greedy, so only the last bracket pair is taken as the position: "A[1][2]"
    // gives "A[1]" and "2". The second group may be empty or hold text that is no number;
    // ResolveMember hands it to ParseInt32 as it is.
    static const engine::Regex pattern(R"(^(.+)\[([^\]]*)\]$)");
    return pattern;
}

[[noreturn]] void ThrowTooShort(std::string_view path) {
    throw engine::Exception("The member path '" + std::string(path) + "' needs an object, a component and a member.");
}

[[noreturn]] void ThrowNotValueMember(const char* text, const MemberInfo* member) {
    throw engine::Exception(std::string(text) + (member ? member->ToString() : std::string()));
}

// The components of the object that are of the type (subtypes included), in component order.
std::vector<Ref<Component>> ComponentsOfType(const Ref<engine::GameObject>& object, const TypeInfo& type) {
    std::vector<Ref<Component>> found;
    for (const Ref<Component>& component : object->GetComponents()) {
        // A component without a registered run-time type is left out, which lets ResolveMember
        // dereference the type of the component it picks from this list.
        const TypeInfo* runtimeType = TypeInfo::OfInstance(Box(component));
        if (runtimeType && runtimeType->IsAssignableTo(type)) found.push_back(component);
    }
    return found;
}

// Keeps empty parts: "/Root/x" gives "", "Root" and "x", and the empty first part marks an
// absolute path for ResolveMember. Even an empty path gives one part, so front() is valid on the
// result.
std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = path.find(kSeparator); at != std::string_view::npos; at = path.find(kSeparator, start)) {
        parts.emplace_back(path.substr(start, at - start));
        start = at + 1;
    }
    parts.emplace_back(path.substr(start));
    return parts;
}

} // namespace

const TypeInfo* ReflectionUtil::FindType(std::string_view name, bool ignoreCase) {
    if (name.empty()) return nullptr;
    return TypeInfo::Find(name, ignoreCase);
}

engine::Type ReflectionUtil::GetMemberType(const MemberInfo* member) {
    if (!member || member->kind() == MemberInfo::Kind::Method)
        ThrowNotValueMember("Not a field or property: ", member);
    return member->AsField()->FieldType();
}

bool ReflectionUtil::CanRead(const MemberInfo* member) {
    if (!member || member->kind() == MemberInfo::Kind::Method) return false;
    // AsField serves properties as well as fields; only a property has to be asked whether it can
    // be read.
    return member->kind() == MemberInfo::Kind::Field || member->AsField()->CanRead();
}

bool ReflectionUtil::CanWrite(const MemberInfo* member) {
    if (!member || member->kind() == MemberInfo::Kind::Method) return false;
    return member->kind() == MemberInfo::Kind::Field || member->AsField()->CanWrite();
}

bool ReflectionUtil::CanReadAndWrite(const MemberInfo* member) { return CanRead(member) && CanWrite(member); }

Box ReflectionUtil::GetValue(const MemberInfo* member, const Box& target) {
    if (!member || member->kind() == MemberInfo::Kind::Method) ThrowNotValueMember("Not a field or property: ", member);
    return member->AsField()->GetValue(target);
}

void ReflectionUtil::SetValue(const MemberInfo* member, const Box& target, const Box& value) {
    if (!member || member->kind() == MemberInfo::Kind::Method)
        ThrowNotValueMember("Cannot store a value into: ", member);
    member->AsField()->SetValue(target, value);
}

// The leading separator makes the path absolute. GetRelativeMemberPath cuts a prefix off this text
// by length, so a change to the layout here must be made there and in ResolveMember too.
std::string ReflectionUtil::GetMemberPath(const Ref<Component>& component, const MemberInfo& member) {
    const std::string separator(1, kSeparator);
    const Box boxed(component);
    std::string path = separator + GameObjectUtil::GetPath(component->transform()) + separator;
    const TypeInfo* type = TypeInfo::OfInstance(boxed);
    // Without a registered type the name comes from the box, and no position is added.
    path += type ? type->FullName() : boxed.TypeOf().FullName();
    if (type) {
        const auto siblings = ComponentsOfType(component->gameObject(), *type);
        // Starts at the second entry because a first component is written without a position. The
        // list includes subtypes: for a Door, a subtype of Door and another Door, the last has
        // index 2 and is written with "[3]".
        for (size_t i = 1; i < siblings.size(); ++i)
            if (siblings[i] == component) path += kPositionOpen + std::to_string(i + 1) + kPositionClose;
    }
    return path + separator + member.Name();
}

std::string ReflectionUtil::GetRelativeMemberPath(const Ref<Transform>& from, const Ref<Component>& component,
                                                  const MemberInfo& member) {
    const auto a = GameObjectUtil::GetAncestors(from, true);
    const auto b = GameObjectUtil::GetAncestors(component->transform(), true);
    // Counts how many leading ancestors the two chains share; this relies on both lists starting
    // at the root. Afterwards a[shared - 1] is the deepest common object.
    size_t shared = 0;
    while (shared < a.size() && shared < b.size() && a[shared] == b[shared]) ++shared;
    // Different roots have no common object to climb to, and a[shared - 1] below would be out of
    // range.
    if (shared == 0) return GetMemberPath(component, member);

    std::string path;
    // One parent step for each level of the starting object below the common one.
    for (size_t i = shared; i < a.size(); ++i) path += std::string(kParentToken) + kSeparator;
    const std::string full = GetMemberPath(component, member);
    // The prefix is the leading separator plus the common object's path, and one more character
    // skips the separator after it. With "Root" in common, prefix is 5 and
    // "/Root/Child/skarvel.Door/isOpen" is cut at 6 to "Child/skarvel.Door/isOpen"; starting from
    // a sibling of Child, the result is "../Child/skarvel.Door/isOpen".
    const size_t prefix = 1 + GameObjectUtil::GetPath(a[shared - 1]).size();
    return path + full.substr(prefix + 1);
}

std::shared_ptr<MemberTarget> ReflectionUtil::ResolveMember(Ref<Transform> root, std::string_view path) {
    std::vector<std::string> parts = SplitPath(path);
    if (parts.size() < 2) ThrowTooShort(path);
    // An absolute path discards the given root, so that its first name is looked up in the scene
    // below.
    if (parts.front().empty()) {
        parts.erase(parts.begin());
        root = {};
    }
    // Without a root the first part must name a scene object, even in a path with no leading
    // separator. With a root nothing is consumed here, and the first part is already a step from
    // it.
    if (!root) {
        if (auto object = engine::GameObject::Find(parts.front())) {
            root = object->transform();
            parts.erase(parts.begin());
        }
    }
    if (!root) {
        LOG_ERROR(kContext, kNoRoot, parts.front(), std::string(path));
        return nullptr;
    }
    // Everything before the last two parts is a step to a parent or child; the last two are the
    // component type and the member.
    while (parts.size() >= 3) {
        root = parts.front() == kParentToken ? root->parent() : root->Find(parts.front());
        if (!root) {
            LOG_ERROR(kContext, kNoStep, parts.front(), std::string(path));
            return nullptr;
        }
        parts.erase(parts.begin());
    }
    // Needed a second time because the root steps above may have removed two parts: "/Root/isOpen"
    // has three parts at the first check but only "isOpen" left here.
    if (parts.size() < 2) ThrowTooShort(path);

    std::string typeName = parts[0];
    // Zero-based, so a part without brackets means the first component, just as "[1]" does.
    int32_t position = 0;
    if (const engine::Match match = ComponentPattern().Match(parts[0]); match.Success()) {
        typeName = match.Groups()[1].Value();
        position = engine::ParseInt32(match.Groups()[2].Value(), engine::NumberStyles::Integer) - 1;
    }
    const TypeInfo* type = TypeInfo::Find(typeName);
    if (!type) {
        LOG_ERROR(kContext, kNoType, typeName, std::string(path));
        return nullptr;
    }
    const auto components = ComponentsOfType(root->gameObject(), *type);
    // Also catches "[0]", which has become -1, and an object with no component of the type.
    if (position < 0 || position >= static_cast<int32_t>(components.size())) {
        LOG_ERROR(kContext, kNoComponent, position, type->FullName(), root->gameObject()->name());
        return nullptr;
    }
    const Box target(components[static_cast<size_t>(position)]);
    // Searches the component's run-time type, which may be a subtype of the type named in the
    // path. If several members match, the first is used.
    const auto members = MemberInfo::Find(*TypeInfo::OfInstance(target), parts[1], true);
    if (members.empty()) {
        LOG_ERROR(kContext, kNoMember, parts[1], typeName);
        return nullptr;
    }
    return std::make_shared<MemberTarget>(members.front(), target);
}

} // namespace skarvel
