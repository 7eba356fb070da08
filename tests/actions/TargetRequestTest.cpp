/*
 * Checks how a TargetRequest finds its target from the command's arguments and from the actor's
 * awareness. Made builds a request the way a command would, and the target mode then acts as a
 * mask of permitted sources. Where several are permitted, the explicit target is preferred to the
 * perceived one, and the current target to the secondary. Vectors derived from objects are
 * measured from the actor.
 */
#include <gtest/gtest.h>

#include <memory>

#include "actions/targets/TargetRequest.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/commands/CommandHandler.h"
#include "actors/root/ActorRoot.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/scene/Transform.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::Box;
using engine::Ref;
using engine::Vector3;

// Single bits, so they can be combined: kExplicit | kCurrent is 6 and permits both sources.
constexpr int32_t kExplicit = 2, kCurrent = 4, kSecondary = 8;

/// A word-table handler that only makes requests.
class AimHandler : public CommandHandler {
public:
    using CommandHandler::CommandHandler;
    void Execute(const std::shared_ptr<Request>&) override {}
};

class TargetRequestTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        actor = Make("Actor")->AddComponent<ActorRoot>();
        // Away from the origin, so that an offset from the actor differs from a plain position: an
        // object at (4, 2, 0) gives (3, 2, 0).
        actor->transform()->set_position(Vector3(1, 0, 0));
        handler = std::make_shared<AimHandler>(actor, Ref<ActorPart>());
        awareness = actor->GetModule<TargetAwareness>();
    }

    /// A request made as a command with these arguments would make it.
    std::shared_ptr<TargetRequest> Made(CommandArguments args = std::nullopt) {
        auto request = Request::Create(handler, "aim", &engine::TypeInfo::Of<TargetRequest>(), {}, nullptr, std::move(args));
        // The cast gives null if Create built some other request type, which the first test
        // asserts against.
        return std::dynamic_pointer_cast<TargetRequest>(request);
    }

    Ref<engine::GameObject> At(const std::string& name, const Vector3& position) {
        auto object = Make(name);
        object->transform()->set_position(position);
        return object;
    }

    Ref<ActorRoot> actor;
    std::shared_ptr<AimHandler> handler;
    std::shared_ptr<TargetAwareness> awareness;
};

TEST_F(TargetRequestTest, CommandArgumentsFillTheExplicitTarget) {
    auto object = At("Object", Vector3(4, 2, 0));
    const auto none = Made();
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->HasTarget());
    // Having no target also yields a zero vector, so callers need HasTarget to tell this from an
    // explicit zero.
    EXPECT_EQ(none->GetTargetVector(), Vector3::zero());

    const auto byObject = Made(std::vector<Box>{Box(object)});
    EXPECT_EQ(byObject->GetTarget(), object);
    EXPECT_EQ(byObject->GetTargetVector(), Vector3(3, 2, 0));

    const auto byComponent = Made(std::vector<Box>{Box(object->transform())});
    EXPECT_EQ(byComponent->ExplicitTarget(), object);

    // An explicit zero vector is a target of its own.
    const auto byZero = Made(std::vector<Box>{Box(Vector3::zero())});
    EXPECT_TRUE(byZero->HasTarget());
    EXPECT_FALSE(byZero->HasTargetObject());
    EXPECT_EQ(byZero->GetTargetVector(), Vector3::zero());

    const auto byBoth = Made(std::vector<Box>{Box(object), Box(Vector3(0, 5, 0))});
    EXPECT_EQ(byBoth->GetTarget(), object);
    // The given vector is taken as it stands. It is neither replaced by the offset to the object,
    // (3, 2, 0), nor measured from the actor.
    EXPECT_EQ(byBoth->GetTargetVector(), Vector3(0, 5, 0));
    EXPECT_EQ(byBoth->TargetMode(), kExplicit);
}

TEST_F(TargetRequestTest, ModesFallBackToThePerceivedTargets) {
    auto current = At("Current", Vector3(3, 0, 0));
    auto secondary = At("Secondary", Vector3(0, 3, 0));
    auto given = At("Given", Vector3(0, 0, 3));
    awareness->SetTarget(current);

    const auto request = Made(std::vector<Box>{Box(given)});
    request->set_TargetMode(kCurrent);
    EXPECT_EQ(request->GetTarget(), current);  // the explicit object is not allowed
    EXPECT_EQ(request->GetTargetVector(), Vector3(2, 0, 0));

    request->set_TargetMode(kExplicit | kCurrent);
    EXPECT_EQ(request->GetTarget(), given);
    // The request still refers to the destroyed object, but a dead target counts as none. With
    // kCurrent permitted the lookup moves on; with kExplicit alone nothing is left.
    engine::Object::DestroyImmediate(given);
    EXPECT_EQ(request->GetTarget(), current);
    request->set_TargetMode(kExplicit);
    EXPECT_FALSE(request->HasTarget());

    request->set_TargetMode(kCurrent | kSecondary);
    // With no current target the lookup falls through to the secondary one, and with neither set
    // it comes back empty.
    awareness->SetTarget({});
    awareness->SetSecondaryTarget(secondary);
    EXPECT_EQ(request->GetTarget(), secondary);
    awareness->SetSecondaryTarget({});
    EXPECT_FALSE(request->GetTarget());
    // A mode of 0 permits no source, so even the current target set next is not seen.
    request->set_TargetMode(0);
    awareness->SetTarget(current);
    EXPECT_FALSE(request->HasTarget());
}

} // namespace
} // namespace skarvel
