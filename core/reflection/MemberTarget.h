#pragma once
// What a member path resolves to: the member and the component that owns it.

#include "core/reflection/MemberInfo.h"
#include "engine/lang/Box.h"

namespace skarvel {

class MemberTarget {
public:
    MemberTarget(MemberInfo member, engine::Box target) : Member(member), Target(std::move(target)) {}

    /// The member found.
    MemberInfo Member;
    /// The component instance that owns it.
    engine::Box Target;
};

} // namespace skarvel
