/*
 * Checks how a sound definition is found by name from a component and how its name text becomes a
 * list. The search covers the target object and its direct children, ignores case, and passes over
 * definitions that are disabled or on inactive objects.
 */
#include <gtest/gtest.h>

#include "audio/sounds/SoundDefinition.h"
#include "engine/scene/GameObject.h"
#include "tests/audio/SoundFixture.h"

namespace skarvel {
namespace {

using engine::GameObject;
using engine::Ref;

class SoundLookupTest : public testing::SoundTest {
protected:
    // Returns the definition's own settings pointer, so a test can tell by identity which
    // definition a lookup hit.
    std::shared_ptr<SoundSettings> Define(const Ref<GameObject>& object, const std::string& names) {
        auto definition = object->AddComponent<SoundDefinition>();
        definition->Names = names;
        return definition->Settings;
    }
};

// The three levels mark the search depth: target and child are found, the grandchild is not. An
// empty component reference gives null.
TEST_F(SoundLookupTest, FindsOnTheTargetOrADirectChildInAnyCase) {
    auto target = Make("Target");
    auto child = Make("Child", target);
    auto grandchild = Make("Grandchild", child);
    auto own = Define(target, "Jump|Land");
    auto childs = Define(child, "Step");
    Define(grandchild, "Deep");
    auto component = target->transform();
    EXPECT_EQ(SoundDefinition::Find(component, "land"), own);
    EXPECT_EQ(SoundDefinition::Find(component, "STEP"), childs);
    EXPECT_EQ(SoundDefinition::Find(component, "Deep"), nullptr);
    EXPECT_EQ(SoundDefinition::Find({}, "Jump"), nullptr);
}

TEST_F(SoundLookupTest, SkipsDisabledDefinitionsAndInactiveObjects) {
    auto target = Make("Target");
    auto off = target->AddComponent<SoundDefinition>();
    off->Names = "Hit";
    off->set_enabled(false);
    auto sleeping = Make("Sleeping", target);
    Define(sleeping, "Hit");
    sleeping->SetActive(false);
    EXPECT_EQ(SoundDefinition::Find(target->transform(), "Hit"), nullptr);
    // A usable definition of the same name shows that the null before came from skipping the other
    // two.
    auto awake = Define(Make("Awake", target), "Hit");
    EXPECT_EQ(SoundDefinition::Find(target->transform(), "Hit"), awake);
}

// Empty parts are dropped, and the first call fixes the list. Changing Names afterwards has no
// effect on it, so names must be set before the list is first read.
TEST_F(SoundLookupTest, TheNameListIsSplitOnceAndKept) {
    auto definition = Make("Target")->AddComponent<SoundDefinition>();
    definition->Names = "a,,b";
    EXPECT_EQ(definition->NameList(), (std::vector<std::string>{"a", "b"}));
    definition->Names = "c";
    EXPECT_EQ(definition->NameList(), (std::vector<std::string>{"a", "b"}));
}

} // namespace
} // namespace skarvel
