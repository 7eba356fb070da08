/*
 * Builds small object trees and checks how component lookups by class or by interface treat order,
 * inactive objects and missing input. Switch and Door share the interface IUsable, so one
 * interface query can return both, while nothing here implements INobody. A separate test covers
 * copying an array.
 */
#include <gtest/gtest.h>

#include "core/objects/ComponentUtil.h"
#include "engine/math/Color.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::GameObject;
using engine::Ref;

struct IUsable {
    virtual ~IUsable() = default;
};
struct INobody {
    virtual ~INobody() = default;
};
class Switch : public engine::MonoBehaviour, public IUsable {};
class Door : public engine::MonoBehaviour, public IUsable {};

class ComponentUtilTest : public engine::testing::EngineTest {};

TEST_F(ComponentUtilTest, FindInParentsSkipsSelfOnlyWhenAskedAndIgnoresActivity) {
    auto top = Make("top");
    auto onTop = top->AddComponent<Switch>();
    onTop->set_enabled(false);
    auto middle = Make("middle", top);
    auto bottom = Make("bottom", middle);
    auto onBottom = bottom->AddComponent<Switch>();
    top->SetActive(false);
    // The flag says whether the search starts at the object itself. Without it the search passes
    // the empty middle object and reaches the top one, although that component is disabled and its
    // object inactive.
    EXPECT_TRUE(ComponentUtil::FindInParents<Switch>(bottom, true) == onBottom);
    EXPECT_TRUE(ComponentUtil::FindInParents<Switch>(bottom, false) == onTop);
    EXPECT_TRUE(ComponentUtil::FindInParents<Switch>(top, false).IsEmpty());
}

TEST_F(ComponentUtilTest, InterfaceQueriesFollowComponentOrder) {
    auto object = Make("o");
    auto door = object->AddComponent<Door>();
    object->AddComponent<Switch>();
    EXPECT_TRUE(ComponentUtil::FindImplementer<IUsable>(object) == door);
    EXPECT_EQ(ComponentUtil::GetComponentsOf<IUsable>(object).size(), 2u);
    EXPECT_TRUE(ComponentUtil::GetComponentsOf<INobody>(object).empty());
    EXPECT_EQ(ComponentUtil::GetComponentsOf<Door>(object).size(), 1u);

    std::vector<Ref<IUsable>> list;
    ComponentUtil::CollectComponents(object, &list);
    ComponentUtil::CollectComponents(object, &list);
    // The second call appends to the list instead of replacing it: 2 + 2 = 4.
    EXPECT_EQ(list.size(), 4u);
    // Both arguments are null here, and the missing list is reported ahead of the missing object.
    EXPECT_THROW(ComponentUtil::CollectComponents<IUsable>(Ref<GameObject>(), nullptr), engine::ArgumentNullError);
    EXPECT_THROW(ComponentUtil::CollectComponents(Ref<GameObject>(), &list), engine::NullReferenceError);
}

TEST_F(ComponentUtilTest, InChildrenInterfacesReachInactiveObjectsClassesDoNot) {
    auto root = Make("root");
    root->AddComponent<Switch>();
    auto first = Make("first", root);
    auto hidden = Make("hidden", first);
    hidden->AddComponent<Switch>();
    hidden->SetActive(false);
    auto second = Make("second", root);
    second->AddComponent<Door>();
    auto viaInterface = ComponentUtil::GetComponentsInChildrenOf<IUsable>(root);
    ASSERT_EQ(viaInterface.size(), 3u);
    EXPECT_EQ(viaInterface[1].As<Switch>()->name(), "hidden") << "the first child's subtree before the second child";
    // The class query leaves out the switch on the inactive object, so the root's own is the one
    // result.
    EXPECT_EQ(ComponentUtil::GetComponentsInChildrenOf<Switch>(root).size(), 1u);
}

TEST_F(ComponentUtilTest, CopyArrayIsAShallowIndependentCopy) {
    std::vector<engine::Color> colours{engine::Color::red(), engine::Color::blue()};
    auto copy = ComponentUtil::CopyArray(colours);
    // Writing to the copy must not reach the source array.
    copy[0] = engine::Color::green();
    EXPECT_EQ(colours[0], engine::Color::red());
    EXPECT_TRUE(ComponentUtil::CopyArray(std::vector<int32_t>{}).empty());
}

} // namespace
} // namespace skarvel
