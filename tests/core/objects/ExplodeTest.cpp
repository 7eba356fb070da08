/*
 * Blows up a small object tree and checks what becomes of its pieces. Explode turns renderers that
 * have no body into detached fragments with a body and, by default, a box collider, pushes them
 * away from the blast point and moves them to the chosen layer. The timed removal needs a host
 * component; without one, or with an infinite delay, the fragments stay. The fixture rebuilds the
 * tree for each test, so a test may destroy parts of it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/objects/GameObjectUtil.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace skarvel {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Rigidbody;
using engine::Transform;

// Has no behaviour of its own; it gives the delayed removal a live component to depend on.
class Host : public engine::MonoBehaviour {};

class ExplodeTest : public engine::testing::PhysicsTest {
protected:
    // crate (renderer) ─ frame ─ a, b, c (renderers)
    //                          └ held (renderer and its own body)
    void SetUp() override {
        PhysicsTest::SetUp();
        // Without gravity the fragments' speed comes from the blast alone.
        engine::Physics::set_gravity({0.0f, 0.0f, 0.0f});
        crate = Piece("crate", {});
        frame = Make("frame", crate);
        for (const char* name : {"a", "b", "c"}) parts.push_back(Piece(name, frame));
        parts[1]->transform()->set_position({1.0f, 2.0f, 3.0f});
        held = Piece("held", frame);
        held->AddComponent<Rigidbody>();
        host = Make("host")->AddComponent<Host>();
    }
    Ref<GameObject> Piece(const char* name, const Ref<GameObject>& parent) {
        auto piece = Make(name, parent);
        piece->AddComponent<engine::MeshRenderer>();
        return piece;
    }
    ExplodeOptions Blast() {
        ExplodeOptions options;
        // The blast sits below the pieces, and its radius of 10 reaches b, about 4.4 away, so the
        // push on b has an upward part.
        options.position = {0.0f, -1.0f, 0.0f};
        options.force = 5.0f;
        options.radius = 10.0f;
        options.layer = 9;
        options.destroyDelay = 1.0f;
        options.host = host;
        return options;
    }

    Ref<GameObject> crate, frame, held;
    std::vector<Ref<GameObject>> parts;
    Ref<Host> host;
};

TEST_F(ExplodeTest, RenderersWithoutBodiesBecomeDetachedPushedFragmentsRemovedAfterTheDelay) {
    const ExplodeOptions options = Blast();
    GameObjectUtil::Explode(crate->transform(), &options);
    std::vector<Ref<GameObject>> fragments = parts;
    fragments.push_back(crate);
    for (const auto& fragment : fragments) {
        auto body = fragment->GetComponent<Rigidbody>();
        ASSERT_TRUE(body) << fragment->name();
        EXPECT_EQ(body->interpolation(), engine::RigidbodyInterpolation::Interpolate);
        EXPECT_TRUE(fragment->GetComponent<engine::BoxCollider>()) << fragment->name();
        EXPECT_FALSE(fragment->transform()->parent()) << fragment->name();
        EXPECT_EQ(fragment->layer(), 9);
    }
    EXPECT_EQ(parts[1]->transform()->position(), engine::Vector3(1.0f, 2.0f, 3.0f)) << "world pose kept";
    EXPECT_TRUE(frame->transform()->parent() == crate->transform()) << "no renderer: left in place";
    EXPECT_FALSE(frame->GetComponent<Rigidbody>());
    EXPECT_TRUE(held->transform()->parent() == frame->transform()) << "already has a body";
    EXPECT_EQ(held->GetComponents<Rigidbody>().size(), 1u);
    EXPECT_EQ(held->layer(), 0);

    Step();
    EXPECT_GT(parts[1]->GetComponent<Rigidbody>()->velocity().y, 0.0f) << "pushed away from below";
    engine::Object::DestroyImmediate(parts[0]);  // gone before the delay: skipped
    StepSeconds(0.5);
    EXPECT_TRUE(parts[2]);
    // Together with the earlier steps this passes the one-second delay: 0.5 + 0.6 = 1.1.
    StepSeconds(0.6);
    for (const auto& fragment : fragments) EXPECT_FALSE(fragment);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ExplodeTest, NothingBreaksWhenTheOptionsSaySo) {
    struct Case { const char* name; ExplodeOptions options; };
    ExplodeOptions noBodies = Blast();
    noBodies.addRigidbodies = false;
    ExplodeOptions filtered = Blast();
    // The filter is asked about the root passed to Explode. It rejects crate, and the parts
    // beneath stay attached too, although their own names would pass.
    filtered.filter = [](const Ref<Transform>& root) { return root->name() != "crate"; };
    // Both cases can use the same crate because neither is meant to alter it.
    for (const Case& c : {Case{"no bodies", noBodies}, Case{"filtered", filtered}}) {
        GameObjectUtil::Explode(crate->transform(), &c.options);
        EXPECT_FALSE(crate->GetComponent<Rigidbody>()) << c.name;
        EXPECT_TRUE(parts[0]->transform()->parent() == frame->transform()) << c.name;
    }
    EXPECT_THROW(GameObjectUtil::Explode(Ref<Transform>(), nullptr), engine::NullReferenceError);
}

TEST_F(ExplodeTest, FragmentsStayWithoutAHostOrAFiniteDelay) {
    ExplodeOptions forever = Blast();
    forever.destroyDelay = std::numeric_limits<float>::infinity();
    forever.addColliders = false;
    GameObjectUtil::Explode(parts[0]->transform(), &forever);
    EXPECT_FALSE(parts[0]->GetComponent<engine::Collider>());
    GameObjectUtil::Explode(parts[1]->transform(), nullptr);  // defaults: no host
    EXPECT_TRUE(parts[1]->GetComponent<engine::BoxCollider>());
    // Six seconds is well past the delay set in Blast; the first part has an infinite delay and
    // the second no host, so neither is removed.
    StepSeconds(6.0);
    EXPECT_TRUE(parts[0]);
    EXPECT_TRUE(parts[1]);
    EXPECT_FALSE(parts[0]->transform()->parent());
}

} // namespace
} // namespace skarvel
