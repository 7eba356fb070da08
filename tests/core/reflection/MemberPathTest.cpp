/*
 * Checks the text paths that name a member of a component in the scene, and their way back to a
 * handle made of a member and a target. A path lists object names, then the component's registered
 * type, then the member; a leading slash starts it at the scene's roots. The tests write a path
 * from a known component, resolve it and compare the handle with the component they began with.
 * They also separate failures that are logged and give null from those that throw.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/reflection/ReflectionUtil.h"
#include "engine/lang/Exceptions.h"
#include "tests/core/reflection/ReflectionFixtures.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using fixtures::Door;
using fixtures::Lamp;

class MemberPathTest : public engine::testing::EngineTest {
protected:
    // Takes the first match without a check, so the name must be a registered member of the type.
    static MemberInfo Member(const char* name, const engine::TypeInfo& type) { return MemberInfo::Find(type, name).front(); }
    static MemberInfo IsOpen() { return Member("isOpen", engine::TypeInfo::Of<Door>()); }

    // The one logged error since the test began, or "" when there is not exactly one.
    std::string OnlyError() const {
        auto errors = Errors();
        return errors.size() == 1 ? errors.front().message : std::string();
    }
};

TEST_F(MemberPathTest, PathsNameTheSecondComponentOfATypeByPosition) {
    auto root = Make("Root");
    auto hall = Make("Hall", root);
    auto first = hall->AddComponent<Door>();
    // The lamp between the doors shows that a position counts components of the same type only:
    // the second door is [2], although it is the third component added here. The first door needs
    // no position.
    hall->AddComponent<Lamp>();
    auto second = hall->AddComponent<Door>();

    EXPECT_EQ(ReflectionUtil::GetMemberPath(first, IsOpen()), "/Root/Hall/tests.Door/isOpen");
    const std::string secondPath = ReflectionUtil::GetMemberPath(second, IsOpen());
    EXPECT_EQ(secondPath, "/Root/Hall/tests.Door[2]/isOpen");

    for (const auto& door : {first, second}) {
        auto resolved = ReflectionUtil::ResolveMember({}, ReflectionUtil::GetMemberPath(door, IsOpen()));
        ASSERT_NE(resolved, nullptr);
        EXPECT_EQ(resolved->Member, IsOpen());
        EXPECT_EQ(resolved->Target, engine::Box(door));
    }
    // The resolved handle writes the member of that very component.
    auto resolved = ReflectionUtil::ResolveMember({}, secondPath);
    // Two doors share the type and the member, so only the target in the handle decides which one
    // is written.
    ReflectionUtil::SetValue(&resolved->Member, resolved->Target, engine::Box(true));
    EXPECT_TRUE(second->isOpen);
    EXPECT_FALSE(first->isOpen);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MemberPathTest, RelativePathsFromTheObjectAChildAndAcrossRoots) {
    auto root = Make("Root");
    auto hall = Make("Hall", root);
    auto child = Make("Child", hall);
    auto other = Make("Other");
    auto door = hall->AddComponent<Door>();
    const MemberInfo width = Member("width", engine::TypeInfo::Of<Door>());

    struct Case {
        // The object at which the path begins, both when it is written and when it is resolved.
        engine::Ref<engine::GameObject> from;
        const char* path;
    };
    // One case for each relation between start and door: the same object, a child that climbs with
    // "..", a parent that descends, and another root, for which the path becomes absolute.
    const Case cases[] = {
        {hall, "tests.Door/width"},
        {child, "../tests.Door/width"},
        {root, "Hall/tests.Door/width"},
        {other, "/Root/Hall/tests.Door/width"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string path = ReflectionUtil::GetRelativeMemberPath(c.from->transform(), door, width);
        EXPECT_EQ(path, c.path);
        auto resolved = ReflectionUtil::ResolveMember(c.from->transform(), path);
        ASSERT_NE(resolved, nullptr);
        EXPECT_EQ(resolved->Member, width);
        EXPECT_EQ(resolved->Target, engine::Box(door));
    }
    // Without a root, the first part is a root object's name.
    EXPECT_NE(ReflectionUtil::ResolveMember({}, "Root/Hall/tests.Door/width"), nullptr);
}

TEST_F(MemberPathTest, ResolutionFailuresAreLoggedAndGiveNull) {
    auto hall = Make("Hall");
    hall->AddComponent<Door>();
    const char* failing[] = {
        "/Hall/tests.Door[0]/isOpen",   // positions count from 1
        "/Hall/tests.Door[2]/isOpen",   // only one door
        "/Hall/Missing/tests.Door/isOpen",
        "/Nowhere/tests.Door/isOpen",
        "/Hall/tests.Nope/isOpen",
        "/Hall/tests.Lamp/brightness", // a registered type that is not on the object
        "/Hall/tests.Door/closed",
        "/Nowhere",
    };
    for (const char* path : failing) {
        SCOPED_TRACE(path);
        // Clearing per path makes OnlyError count the errors of this path alone.
        engine::Console::Clear();
        EXPECT_EQ(ReflectionUtil::ResolveMember({}, path), nullptr);
        EXPECT_NE(OnlyError(), "");
    }
    // These paths throw instead of being logged. The first names an existing object but no
    // component or member, the second has a member without a component, and the third has a
    // position that is not a number.
    EXPECT_THROW(ReflectionUtil::ResolveMember({}, "/Hall"), engine::Exception);
    EXPECT_THROW(ReflectionUtil::ResolveMember(hall->transform(), "isOpen"), engine::Exception);
    EXPECT_THROW(ReflectionUtil::ResolveMember({}, "/Hall/tests.Door[x]/isOpen"), engine::FormatError);
}

} // namespace
} // namespace skarvel
