/*
 * Checks how an actor's temporary modifiers combine into one product for A and one for B, and how
 * they come and go by expiry, by the ground stepped on and by objects carried. Ground and carried
 * objects are announced on the actor's event bus, and their tags pick the modifiers listed on the
 * ModifierBaseValues component. A handler on FactorBChanged writes "B" to the call log, and
 * reading the log with Take empties it, so a later check sees just the newer changes.
 */
#include <gtest/gtest.h>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "engine/time/Time.h"
#include "framework/tags/TagListSource.h"
#include "framework/tags/Tags.h"
#include "tests/world/HealthFixture.h"
#include "world/modifiers/ModifierBaseValues.h"
#include "world/modifiers/TimedModifiers.h"

namespace skarvel::testing {
namespace {

using Modifier = TimedModifiers::Modifier;

// The struct takes the tag first, while here it comes last so that most callers can leave it out.
// By default a modifier has no effect on B and never expires.
Modifier NewModifier(float a, float b = 1.0f, float expiry = std::numeric_limits<float>::infinity(), std::string tag = {}) {
    return std::make_shared<TimedModifier>(TimedModifier{std::move(tag), a, b, expiry});
}

class TimedModifiersTest : public HealthTest {
protected:
    void SetUp() override {
        HealthTest::SetUp();
        auto object = Make("Creature");
        // The actor stays inactive until its surface modifiers are filled in, so set-up finds the
        // component complete. The module is fetched after the step that sets the actor up.
        object->SetActive(false);
        actor = object->AddComponent<ActorRoot>();
        values = object->AddComponent<ModifierBaseValues>();
        values->SurfaceModifiers = {NewModifier(0.5f, 2.0f, std::numeric_limits<float>::infinity(), Tags::Rock),
                                    NewModifier(3.0f, 1.0f, std::numeric_limits<float>::infinity(), Tags::Plank)};
        object->SetActive(true);
        Step();
        modifiers = actor->GetModule<TimedModifiers>();
        modifiers->FactorBChanged->AddHandler(engine::EventHandler<engine::EventArgs>::FromLambda(
            actor, [](const engine::Box&, const std::shared_ptr<engine::EventArgs>&) { CallLog::Record("B"); }));
    }
    // A null tag gives a ground without a tag source, which matches no surface modifier and so
    // clears the previous one.
    void StepOn(const char* tag) {
        auto ground = Make("Ground");
        if (tag) ground->AddComponent<TagListSource>()->Tags = {tag};
        actor->Events->Publish(ActorEvents::Name(ActorEvents::kGroundChanged), engine::Box(),
                               std::make_shared<SurfaceContactArgs>("", ground, engine::Ref<engine::Collider>()));
    }

    engine::Ref<ActorRoot> actor;
    engine::Ref<ModifierBaseValues> values;
    std::shared_ptr<TimedModifiers> modifiers;
};

TEST_F(TimedModifiersTest, ProductsFollowWhatIsActiveAndExpiryDropsAtOnce) {
    const float now = engine::Time::time();
    auto brief = NewModifier(0.5f, 1.0f, now + 0.5f);
    modifiers->Add(brief);
    // 0.5 x 2 = 1, so the product looks untouched while both are active. Once the first expires
    // after 0.5 s, the product becomes 2.
    modifiers->Add(NewModifier(2.0f));
    EXPECT_FLOAT_EQ(modifiers->ProductA(), 1.0f);
    EXPECT_TRUE(CallLog::Take().empty()) << "FactorB stayed 1";
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(modifiers->ProductA(), 2.0f) << "the frame update dropped the expired one";
    EXPECT_EQ(modifiers->Active.size(), 1u);

    auto due = NewModifier(4.0f, 1.0f, engine::Time::time());
    // Pushed straight into the list, past Add, so Contains itself has to find it expired. Had it
    // counted, the product would be 2 x 4 = 8.
    modifiers->Active.push_back(due);
    EXPECT_FALSE(modifiers->Contains(due)) << "an expiry equal to now is dropped";
    EXPECT_FLOAT_EQ(modifiers->ProductA(), 2.0f);
}

TEST_F(TimedModifiersTest, ContainsAndRefreshWorkBeforeAnyAddAndKeepARefreshedModifier) {
    auto modifier = NewModifier(2.0f, 1.0f, engine::Time::time() + 0.2f);
    EXPECT_FALSE(modifiers->Contains(modifier));
    modifiers->AddOrRefresh(modifier);
    // The expiry is moved through the shared pointer, so the wait of 0.5 s passes the old end at
    // 0.2 s but not the new one. A second entry for the same modifier would make the product 4.
    modifier->ExpiryTime = engine::Time::time() + 10.0f;
    StepSeconds(0.5);
    modifiers->AddOrRefresh(modifier);
    EXPECT_TRUE(modifiers->Contains(modifier));
    EXPECT_FLOAT_EQ(modifiers->ProductA(), 2.0f);
}

TEST_F(TimedModifiersTest, SurfacesSwapTheirModifiersInOneRecompute) {
    StepOn(Tags::Rock);
    EXPECT_FLOAT_EQ(modifiers->ProductA(), 0.5f);
    EXPECT_FLOAT_EQ(modifiers->FactorB(), 2.0f);
    EXPECT_EQ(CallLog::Take(), (std::vector<std::string>{"B"}));
    EXPECT_FLOAT_EQ(values->FactorB, 2.0f) << "the component shows the module's value";
    // B falls from 2 to 1, which is the one change logged. A is 3 and not 0.5 x 3 = 1.5, so the
    // rock modifier is gone.
    StepOn(Tags::Plank);
    EXPECT_FLOAT_EQ(modifiers->ProductA(), 3.0f);
    EXPECT_EQ(CallLog::Take(), (std::vector<std::string>{"B"})) << "one change of FactorB, not two";
    StepOn(nullptr);
    EXPECT_TRUE(modifiers->Active.empty());
    EXPECT_FLOAT_EQ(modifiers->ProductA(), 1.0f);
    EXPECT_FLOAT_EQ(modifiers->FactorA(), 15.0f) << "written by the base values";
}

TEST_F(TimedModifiersTest, CarriedObjectsAddAndRemoveTheirModifier) {
    auto heavy = NewModifier(0.25f, 1.0f, std::numeric_limits<float>::infinity(), Tags::Crate);
    // Filled in after set-up, so the list has to be read when the object is attached. The modifier
    // has no expiry, so the release is what removes it.
    values->CarryModifiers = {heavy};
    auto crate = Make("Crate");
    crate->AddComponent<TagListSource>()->Tags = {Tags::Crate};
    actor->Events->Publish(ActorEvents::Name(ActorEvents::kObjectAttached), engine::Box(),
                           std::make_shared<AttachmentEventArgs>(crate, 1));
    EXPECT_FLOAT_EQ(modifiers->ProductA(), 0.25f);
    actor->Events->Publish(ActorEvents::Name(ActorEvents::kObjectReleased), engine::Box(),
                           std::make_shared<AttachmentEventArgs>(crate, 1));
    EXPECT_FLOAT_EQ(modifiers->ProductA(), 1.0f);
}

} // namespace
} // namespace skarvel::testing
