/*
 * Checks that a single registration of a component class is enough for type lookup, scene files,
 * copying and member paths. One test follows a turret through these stages: it is found by name,
 * built from JSON, placed in the active scene, cloned, and finally read and addressed by path on
 * the clone. Each stage uses the result of the one before, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/reflection/ReflectionUtil.h"
#include "core/reflection/TypeAccess.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/SceneFileReader.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/Lifecycle.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

struct Aim {
    float range = 0.0f;
    std::vector<int32_t> arcs;
};

/// Registered once, below; everything else finds it through that registration.
class Turret : public engine::MonoBehaviour {
public:
    // The four fields differ in kind: a struct with a list inside, a list of plain values, a
    // reference, and a list of references. Loading and copying must handle each of them.
    Aim aim;
    std::vector<float> cooldowns;
    engine::Ref<engine::GameObject> barrel;
    std::vector<engine::Ref<engine::GameObject>> mounts;
};

} // namespace
} // namespace skarvel

// The names given here are the keys used in the scene text and the member path below, so a renamed
// field must be renamed there too.
ENGINE_REGISTRATION {
    using skarvel::Aim;
    using skarvel::Turret;
    engine::Registration::Struct<Aim>("tests.Aim").Field("range", &Aim::range).Field("arcs", &Aim::arcs);
    engine::Registration::Class<Turret>("tests.Turret")
        .Base<engine::MonoBehaviour>()
        .Field("aim", &Turret::aim)
        .Field("cooldowns", &Turret::cooldowns)
        .Field("barrel", &Turret::barrel)
        .Field("mounts", &Turret::mounts);
}

namespace skarvel {
namespace {

class OneRegistrationTest : public engine::testing::EngineTest {};

TEST_F(OneRegistrationTest, AClassRegisteredOnceServesLookupFilesCopiesAndMemberPaths) {
    const engine::TypeInfo& type = engine::TypeInfo::Of<Turret>();
    EXPECT_EQ(engine::TypeInfo::Find("tests.Turret"), &type);
    // The simple lookup takes the name without its "tests." prefix, and both lookups must give the
    // very same TypeInfo object.
    EXPECT_EQ(engine::TypeInfo::FindSimple("Turret"), &type);
    EXPECT_EQ(TypeAccess::FindType("tests.Turret"), &type);
    EXPECT_TRUE(type.IsAssignableTo(engine::TypeInfo::Of<engine::MonoBehaviour>()));

    // References go by id: 1 is the fort and 2 its barrel. The barrel is described only after the
    // turret that refers to it, so the reference has to work forwards.
    auto roots = engine::SceneBuilder::Build(engine::SceneFileReader::ParseScene("scenes/Fort.json", R"({"objects": [
        {"name": "Fort", "id": 1, "components": [{"type": "tests.Turret", "fields": {
            "aim": {"range": 12.5, "arcs": [30, 60]}, "cooldowns": [0.5, 1.5],
            "barrel": {"ref": 2}, "mounts": [{"ref": 1}, {"ref": 2}]}}],
         "children": [{"name": "Barrel", "id": 2}]}]})"));
    // Puts the built root into the active scene before Find looks for it by name.
    engine::Lifecycle::AddRoot(runtime().ActiveScene(), roots.at(0));
    auto fort = engine::GameObject::Find("Fort");
    auto turret = fort->GetComponent<Turret>();
    ASSERT_TRUE(turret);
    EXPECT_EQ(turret->aim.range, 12.5f);
    EXPECT_EQ(turret->aim.arcs, (std::vector<int32_t>{30, 60}));
    EXPECT_EQ(turret->cooldowns, (std::vector<float>{0.5f, 1.5f}));

    auto copy = engine::Object::Instantiate(fort);
    auto cloned = copy->GetComponent<Turret>();
    auto clonedBarrel = copy->transform()->Find("Barrel")->gameObject();
    EXPECT_EQ(cloned->aim.arcs, turret->aim.arcs);
    EXPECT_EQ(cloned->cooldowns, turret->cooldowns);
    // References into the copied tree must follow the copy: id 2 becomes the cloned barrel and id
    // 1 the clone itself, not the original fort.
    EXPECT_TRUE(cloned->barrel == clonedBarrel);
    ASSERT_EQ(cloned->mounts.size(), 2u);
    EXPECT_TRUE(cloned->mounts[0] == copy);
    EXPECT_TRUE(cloned->mounts[1] == clonedBarrel);

    Aim aim;
    EXPECT_TRUE(TypeAccess::TryGetValue("tests.Turret", "aim", engine::Box(cloned), aim));
    EXPECT_EQ(aim.range, 12.5f);
    const MemberInfo cooldowns = MemberInfo::Find(type, "cooldowns").front();
    const std::string path = ReflectionUtil::GetMemberPath(cloned, cooldowns);
    // The clone's name carries a "(Clone)" suffix, which keeps its path apart from that of the
    // original. Both have a turret, so the resolved target must be the cloned one.
    EXPECT_EQ(path, "/Fort(Clone)/tests.Turret/cooldowns");
    auto resolved = ReflectionUtil::ResolveMember({}, path);
    ASSERT_NE(resolved, nullptr);
    EXPECT_EQ(resolved->Target, engine::Box(cloned));
    EXPECT_TRUE(Errors().empty());
}

} // namespace
} // namespace skarvel
